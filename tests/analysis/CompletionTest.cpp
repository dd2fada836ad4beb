// The completion lists: function items from headers, the duplicate rule, the order, narrowing
// by the typed text and the pop-up's placement.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "analysis/Completion.h"
#include "support/DocumentList.h"

namespace {

using namespace torvic;

TEST(CompletionItems, FunctionItemFromHeader) {
    struct Case {
        const char* header;
        const char* item;
    } cases[] = {
        {"static int count_items(struct list *l, int max) {",
         "count_items(struct list *l, int max)"},
        {"char *dup(const char *s)", "dup(const char *s)"},
        {"int Stack::push (int v)", "push(int v)"},
        {"BOOL !negate(int v)", "negate(int v)"},
        {"int &ref(void)", "ref(void)"},
        {"int apply(int (*fn)(int), int x) /* x */", "apply(int (*fn)(int), int x)"},
        {"int\tsum(int a,\tint b)", "sum(int a,int b)"},
        {"int /* old name */ fresh(void) // (not this)", "fresh(void)"},
        {"int open_end(int a,", "open_end(int a,"},
        {"main()", "main()"},
        {"lua_State *(luaL_newstate) (void) {", "luaL_newstate(void)"},
        // The second byte of ア is "A" and of ソ is "\": both stay with their lead byte.
        {"int f(char *s /* \x83\x41 */, char c)", "f(char *s /* \x83\x41 */, char c)"},
        {"int g(const char *p = \"\x83\x5C\")", "g(const char *p = \"\x83\x5C\")"},
    };
    for (const Case& c : cases) EXPECT_EQ(FunctionItemText(c.header), c.item) << c.header;
}

TEST(CompletionLists, ReservedWordsAreFixedAndSortedCaseBlind) {
    CompletionLists lists;
    const SortedWordList& words = lists.List(kReservedTab);
    ASSERT_EQ(words.Count(), 44);
    EXPECT_EQ(words[0], "#define ");
    EXPECT_EQ(words[43], "while(");
    for (const char* w : {"#include ", "for(", "break;", "default:", "sizeof(", "volatile "}) {
        EXPECT_TRUE(words.ContainsExactNearFind(w)) << w;
    }
    lists.Clear();
    EXPECT_EQ(lists.List(kReservedTab).Count(), 44);
}

TEST(CompletionLists, RebuildGathersEveryDocumentWithTheDuplicateRule) {
    testsupport::DocumentList docs;
    DocumentState& a = docs.Add("a.c");
    a.FuncList = {"int zeta(void)", "static int count_items(struct list *l, int max) {",
                  "int lsys_sym(lua_State *L)", "int lsys_sym(lua_State *L) {"};
    a.MacroNames = SortedWordList({"MAX_LEN", "Point", "000", "{", ""});
    a.TypeNames = SortedWordList({"Point"});
    a.ExternNames = SortedWordList({"errno"});
    DocumentState& b = docs.Add("b.c");
    b.FuncList = {"int zeta(void)", "void Alpha(int)", "int lsys_sym (lua_State* L);",
                  "int Zeta(void)"};
    b.MacroNames = SortedWordList({"MAX_LEN", "POINT"});
    b.TypeNames = SortedWordList({"point", "Point"});

    CompletionLists lists;
    RebuildCompletionLists(lists, docs);
    // A function declared or defined again, here or in another document, is listed once,
    // as the first document has it; a name in another letter case is another function.
    EXPECT_EQ(lists.List(kFunctionTab).Words(),
              (std::vector<std::string>{"Alpha(int)", "count_items(struct list *l, int max)",
                                        "lsys_sym(lua_State *L)", "zeta(void)", "Zeta(void)"}));
    EXPECT_EQ(lists.List(kMacroTab).Words(),
              (std::vector<std::string>{"MAX_LEN", "Point", "POINT"}));
    EXPECT_EQ(lists.List(kTypeTab).Words(), (std::vector<std::string>{"Point", "point"}));
    EXPECT_EQ(lists.List(kExternTab).Words(), (std::vector<std::string>{"errno"}));

    // A second rebuild starts afresh.
    b.FuncList.clear();
    b.MacroNames.Clear();
    RebuildCompletionLists(lists, docs);
    EXPECT_EQ(lists.List(kFunctionTab).Count(), 3);
    EXPECT_EQ(lists.List(kMacroTab).Words(), (std::vector<std::string>{"MAX_LEN", "Point"}));
}

// Many documents bring the same names in several spellings: each spelling is listed once,
// however many spellings of the name came before it.
TEST(CompletionLists, RebuildListsEverySpellingOnce) {
    const std::vector<std::string> spellings = {"ab", "AB", "Ab", "aB", "ab_", "b", "B", "000", ""};
    std::mt19937 random(7);
    for (int round = 0; round < 50; ++round) {
        testsupport::DocumentList docs;
        SortedWordList expected;
        const int count = 1 + static_cast<int>(random() % 5);
        for (int d = 0; d < count; ++d) {
            std::vector<std::string> names;
            for (int k = static_cast<int>(random() % 12); k > 0; --k)
                names.push_back(spellings[random() % spellings.size()]);
            DocumentState& doc = docs.Add("d" + std::to_string(d) + ".c");
            doc.MacroNames = SortedWordList(names);
            for (const std::string& name : doc.MacroNames.Words()) {
                const std::vector<std::string>& kept = expected.Words();
                if (name.empty() || name == "000" ||
                    std::find(kept.begin(), kept.end(), name) != kept.end())
                    continue;
                expected.Add(name);
            }
        }
        CompletionLists lists;
        RebuildCompletionLists(lists, docs);
        EXPECT_EQ(lists.List(kMacroTab).Words(), expected.Words()) << "round " << round;
    }
}

TEST(CompletionNarrowing, TheFirstItemBeginningWithTheTextInAnyCase) {
    const SortedWordList list({"apple", "Banana", "cherry", "lua_absindex", "luaK_code",
                               "luaL_checkint", "luaL_checklstring", "Point", "point", "POINT_X",
                               "while("});
    // The list in its case-blind order.
    ASSERT_EQ(list[3], "lua_absindex");
    ASSERT_EQ(list[7], "Point");
    ASSERT_EQ(list[8], "point");
    struct Case {
        const char* text;
        int current;
        int expected;
    } cases[] = {
        {"", -1, 0},
        {"b", -1, 1},
        {"B", -1, 1},
        {"luaL_ch", -1, 5},  // "lua_absindex" is not less in byte order, but does not begin so
        {"luaK_c", -1, 4},
        {"LUAL_CHECKL", -1, 6},
        {"lua_", -1, 3},
        {"point", -1, 8},  // of the spellings of one word, the one typed
        {"Po", -1, 7},
        {"POINT", -1, 7},  // neither spelling of "point" begins so as typed: the first
        {"POINT_", -1, 9},
        {"ch", -1, 2},
        {"lub", -1, 7},  // none begins so: where it would stand
        {"wh", 0, 10},
        {"zz", 1, 1},  // every item is less: the selection stays
    };
    for (const Case& c : cases)
        EXPECT_EQ(NarrowedIndex(list, c.text, c.current), c.expected) << c.text;
}

TEST(CompletionNarrowing, ChooserTypesSwitchesTabsAndChooses) {
    CompletionLists lists;
    CompletionChooser chooser(lists);
    chooser.Begin("str");
    EXPECT_EQ(chooser.Choose(), "struct");
    chooser.Begin("#inc");
    EXPECT_EQ(chooser.Choose(), "#include ");
    chooser.Begin("");
    chooser.Type('w');
    chooser.Type('h');
    EXPECT_EQ(chooser.Text, "wh");
    EXPECT_EQ(chooser.Choose(), "while(");
    chooser.Type(0x08);
    EXPECT_EQ(chooser.Text, "w");
    // Left from the reserved words is the function tab, empty here; Left again goes round.
    chooser.MoveTab(-1);
    EXPECT_EQ(chooser.ActiveTab, kFunctionTab);
    EXPECT_EQ(chooser.Choose(), "");
    chooser.MoveTab(-1);
    EXPECT_EQ(chooser.ActiveTab, kTypeTab);
    chooser.MoveTab(+2);
    EXPECT_EQ(chooser.ActiveTab, kReservedTab);
}

TEST(CompletionNarrowing, AnOpeningShowsTheTabThatHoldsTheCandidates) {
    testsupport::DocumentList docs;
    DocumentState& a = docs.Add("a.c");
    a.FuncList = {"int lua_gettop(lua_State *L)", "void init_all(void)"};
    a.MacroNames = SortedWordList({"LUA_OK", "INTMAX"});
    a.TypeNames = SortedWordList({"lua_State"});
    CompletionLists lists;
    RebuildCompletionLists(lists, docs);
    struct Case {
        const char* prefix;
        int current;
        int tab;
    } cases[] = {
        {"lua_", kReservedTab, kFunctionTab},  // the first tab that holds it as typed
        {"lua_S", kReservedTab, kTypeTab},
        {"LUA", kReservedTab, kMacroTab},
        {"lua_", kTypeTab, kTypeTab},       // the current tab while it holds one
        {"in", kFunctionTab, kFunctionTab},
        {"in", kMacroTab, kFunctionTab},    // as typed elsewhere before "INTMAX" here
        {"INT", kReservedTab, kMacroTab},
        {"Lua_g", kMacroTab, kFunctionTab},  // in another case only: the first that holds one
        {"zz", kExternTab, kExternTab},      // nowhere: the tab stays
        {"", kTypeTab, kTypeTab},
    };
    for (const Case& c : cases) {
        CompletionChooser chooser(lists);
        chooser.ActiveTab = c.current;
        chooser.Begin(c.prefix);
        EXPECT_EQ(chooser.ActiveTab, c.tab) << c.prefix << " from " << c.current;
    }
    CompletionChooser chooser(lists);
    chooser.Begin("lua_");
    EXPECT_EQ(chooser.Choose(), "lua_gettop(lua_State *L)");
}

TEST(CompletionNarrowing, BackspaceRemovesAWholeCharacter) {
    struct Case {
        std::string before;
        std::string after;
    } cases[] = {
        {"ab", "a"},
        {"", ""},
        {"a\x83\x41", "a"},  // ア: both bytes
        {"\x83\x41"
         "A",
         "\x83\x41"},
    };
    for (const Case& c : cases) {
        std::string text = c.before;
        TypeIntoCompletionText(text, 0x08);
        EXPECT_EQ(text, c.after);
    }
}

TEST(CompletionPlacement, AboveTheCaretRowWhenItWouldLeaveTheScreen) {
    EXPECT_EQ(CompletionPopupTop(500, 148, 18, 1024), 500);
    EXPECT_EQ(CompletionPopupTop(876, 148, 18, 1024), 876);
    EXPECT_EQ(CompletionPopupTop(900, 148, 18, 1024), 900 - 148 - 18);
}

}  // namespace
