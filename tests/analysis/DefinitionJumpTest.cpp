// Ctrl+I and Ctrl+U on open documents: where a call leads, the way back, and the ring.
#include <gtest/gtest.h>

#include "AnalysisFixture.h"
#include "analysis/DefinitionJump.h"

using namespace torvic;
using analysistest::Lines;
using analysistest::Load;

namespace {

// Open document windows in activation order; activating one moves it to the front.
class Windows : public OpenDocuments {
public:
    // Count and At read Docs in its current order, so index 0 is always the window activated most
    // recently, and the tests read a jump's target as At(0).
    int Count() const override { return static_cast<int>(Docs.size()); }
    DocumentState& At(int index) override { return *Docs[static_cast<size_t>(index)]->State; }
    // The path is logged before the window moves. The window is then rotated to the front, so
    // Activated reads {"/b.c", "/a.c"} after one jump and one return.
    void Activate(int index) override {
        Activated.push_back(Docs[static_cast<size_t>(index)]->State->FilePath);
        auto doc = std::move(Docs[static_cast<size_t>(index)]);
        Docs.erase(Docs.begin() + index);
        Docs.insert(Docs.begin(), std::move(doc));
    }
    // Save always reports failure, and no test here needs a document written.
    bool Save(DocumentState&) override { return false; }

    // Open appends, so the first window opened ("/a.c" in every test) stays at index 0 until
    // another is activated.
    void Open(const std::string& path, const Lines& lines) {
        Docs.push_back(Load(lines, kTypeC, path));
    }
    // Named finds a window by path wherever activation has moved it. An unknown path throws, so a
    // mistyped name fails the test instead of yielding a bad reference.
    DocumentState& Named(const std::string& path) {
        for (auto& d : Docs) {
            if (d->State->FilePath == path) return *d->State;
        }
        throw std::runtime_error(path);
    }

    std::vector<std::unique_ptr<analysistest::Doc>> Docs;
    Lines Activated;
};

void PutCaret(DocumentState& doc, int line, int col, int top = 0) {
    doc.TopLine = top;
    doc.Caret.Row = line - top;
    doc.Caret.Col = col;
    doc.Selection.Start.Line = doc.Selection.End.Line = line;
    doc.Selection.Start.Col = doc.Selection.End.Col = col;
}

const Lines kCaller = {"void caller(void)", "{", "    x = foo (1);", "    y = foo;", "}"};

TEST(DefinitionJump, WhereTheCallLeads) {
    struct Case {
        const char* name;
        Lines callerExtra;  // appended to the active document
        Lines other;        // the second open document
        int callLine;
        std::string wantWindow;  // "" when there is no jump
        int wantLine;
    } cases[] = {
        {"same document", {"int foo(int a)", "{", "}"}, {"int bar(void) {", "}"}, 2, "/a.c", 5},
        {"another document", {}, {"", "int foo(int a)", "{", "}"}, 2, "/b.c", 1},
        {"no parenthesis after the name", {"int foo(int a)", "{", "}"}, {}, 3, "", 0},
        {"static in the same document", {"static int foo(int a) {", "}"}, {}, 2, "/a.c", 5},
        {"static in another document", {}, {"static int foo(int a) {", "}"}, 2, "", 0},
        {"static elsewhere, plain later",
         {},
         {"static int foo(int a) {", "}", "int foo(int a) {", "}"},
         2,
         "/b.c",
         2},
        {"plain elsewhere, static later",
         {},
         {"int foo(int a) {", "}", "static int foo(int a) {", "}"},
         2,
         "/b.c",
         0},
        {"pointer result", {}, {"int *foo(void)", "{", "}"}, 2, "/b.c", 0},
        {"longer name not taken",
         {},
         {"int foobar(void) {", "}", "int\tfoo(void) {", "}"},
         2,
         "/b.c",
         2},
        {"qualified member not reachable", {}, {"int A::foo(void) {", "}"}, 2, "", 0},
        {"two identical headers land on the second",
         {},
         {"int foo(int a) {", "}", "int foo(int a) {", "}"},
         2,
         "/b.c",
         2},
        {"#ifdef alternatives land on the first",
         {},
         {"#ifdef WIDE", "int foo(long a) {", "}", "#else", "int foo(int a) {", "}", "#endif"},
         2,
         "/b.c",
         1},
        {"overloads land on the first",
         {},
         {"int foo(int a) {", "}", "int foo(const char *s) {", "}"},
         2,
         "/b.c",
         0},
        {"the first header's repeat, not a later other header",
         {},
         {"int foo(int a) {", "}", "int foo(int a) {", "}", "int foo(long a) {", "}"},
         2,
         "/b.c",
         2},
        {"a repeat of a later header does not pull the jump down",
         {},
         {"int foo(long a) {", "}", "int foo(int a) {", "}", "int foo(int a) {", "}"},
         2,
         "/b.c",
         0},
        {"a repeat differing in letter case is another header",
         {},
         {"int foo(int a) {", "}", "INT foo(int a) {", "}"},
         2,
         "/b.c",
         0},
        {"static first in the same document",
         {"static int foo(int a) {", "}", "int foo(int a) {", "}"},
         {},
         2,
         "/a.c",
         5},
        // "\203A" is ア, 0x83 0x41: its trail byte reads as "A".
        {"a name right after a double-byte character is another name",
         {},
         {"int \203Afoo(void) {", "}"},
         2,
         "",
         0},
        {"no definition anywhere", {}, {"int bar(void) {", "}"}, 2, "", 0},
    };
    // Every case builds fresh windows and a fresh ring, so no return entry or activation leaks
    // from one case into the next.
    for (const Case& c : cases) {
        Lines a = kCaller;
        a.insert(a.end(), c.callerExtra.begin(), c.callerExtra.end());
        Windows w;
        w.Open("/a.c", a);
        w.Open("/b.c", c.other);
        ReturnRing ring;
        DocumentState& caller = w.Named("/a.c");
        PutCaret(caller, c.callLine, 10);
        // The jump works on the window at index 0, which is the caller because it was opened
        // first.
        const bool jumped = FunctionInExecute(w, ring);
        EXPECT_EQ(jumped, !c.wantWindow.empty()) << c.name;
        // A refused jump must leave no trace: no return entry is pushed and no window is
        // activated.
        if (!jumped) {
            EXPECT_EQ(ring.NewestReturnPosition(), nullptr) << c.name;
            EXPECT_TRUE(w.Activated.empty()) << c.name;
            continue;
        }
        // The target is at index 0 after the jump. In the same-document cases that is still
        // "/a.c".
        DocumentState& target = w.At(0);
        EXPECT_EQ(target.FilePath, c.wantWindow) << c.name;
        EXPECT_EQ(target.CaretLine(), c.wantLine) << c.name;
        // The caret lands at column 1 of the header line. The return entry names the caller's
        // window by its caption, which is the file path here.
        EXPECT_EQ(target.Caret.Col, 1) << c.name;
        ASSERT_NE(ring.NewestReturnPosition(), nullptr);
        EXPECT_EQ(ring.NewestReturnPosition()->WindowCaption, "/a.c");
    }
}

// Forty empty lines let the caller scroll, so TopLine 1 is a real scroll position that the return
// has to restore.
TEST(DefinitionJump, ReturnRestoresThePositionExactly) {
    Lines a = kCaller;
    for (int i = 0; i < 40; ++i) a.push_back("");
    Windows w;
    w.Open("/a.c", a);
    w.Open("/b.c", {"int foo(int a)", "{", "}"});
    ReturnRing ring;
    DocumentState& caller = w.Named("/a.c");
    PutCaret(caller, 2, 9, 1);
    ASSERT_TRUE(FunctionInExecute(w, ring));
    EXPECT_EQ(w.Activated, (Lines{"/b.c"}));
    EXPECT_EQ(&w.At(0), &w.Named("/b.c"));

    // The return activates "/a.c" again and consumes the entry, so a second return finds nothing
    // and fails.
    ASSERT_TRUE(FunctionOutExecute(w, ring));
    EXPECT_EQ(w.Activated, (Lines{"/b.c", "/a.c"}));
    EXPECT_EQ(caller.TopLine, 1);
    EXPECT_EQ(caller.Caret.Row, 1);
    EXPECT_EQ(caller.Caret.Col, 9);
    EXPECT_FALSE(FunctionOutExecute(w, ring));

    // Back within the active window: the word selection of the jump is dropped.
    w.Named("/b.c").FuncList.clear();
    PutCaret(caller, 2, 9, 1);
    caller.FuncList.push_back("int foo(int a)");
    caller.Lines[10] = "int foo(int a)";
    ASSERT_TRUE(FunctionInExecute(w, ring));
    ASSERT_TRUE(FunctionOutExecute(w, ring));
    EXPECT_EQ(caller.CaretLine(), 2);
    EXPECT_EQ(caller.Caret.Col, 9);
    EXPECT_FALSE(caller.HasSelection());
}

TEST(DefinitionJump, NothingWithASelectionOrAClosedCaller) {
    Windows w;
    w.Open("/a.c", kCaller);
    w.Open("/b.c", {"int foo(int a)", "{", "}"});
    ReturnRing ring;
    DocumentState& caller = w.Named("/a.c");
    PutCaret(caller, 2, 10);
    caller.Selection.End.Line = 3;
    EXPECT_FALSE(FunctionInExecute(w, ring));
    EXPECT_EQ(caller.Selection.End.Line, 3);

    PutCaret(caller, 2, 10);
    ASSERT_TRUE(FunctionInExecute(w, ring));
    // The caller's window is closed: the entry stays but cannot be used.
    auto closed = std::move(w.Docs[1]);
    // The jump moved "/b.c" to the front, so index 1 is now the caller "/a.c" that is being
    // closed.
    w.Docs.erase(w.Docs.begin() + 1);
    EXPECT_FALSE(FunctionOutExecute(w, ring));
    // Putting the window back makes the same entry usable, which shows the failed return left it
    // in the ring.
    w.Docs.push_back(std::move(closed));
    EXPECT_TRUE(FunctionOutExecute(w, ring));

    // With no windows at all, both commands fail.
    Windows none;
    EXPECT_FALSE(FunctionInExecute(none, ring));
    EXPECT_FALSE(FunctionOutExecute(none, ring));
}

TEST(ReturnRing, KeepsTheNewestHundred) {
    ReturnRing ring;
    EXPECT_EQ(ring.NewestReturnPosition(), nullptr);
    // Captions c1 through c101 are pushed in order, one more than the ring holds.
    for (int k = 1; k <= 101; ++k) ring.PushReturnPosition("c" + std::to_string(k), k, 0, 1);
    // The oldest position was overwritten by the 101st.
    for (int i = 0; i < ReturnRing::kReturnPositions; ++i)
        EXPECT_NE(ring.Entry(i).WindowCaption, "c1");

    Lines walked;
    // Each pop exposes the next older entry, so the walk yields captions newest first.
    while (const ReturnEntry* e = ring.NewestReturnPosition()) {
        walked.push_back(e->WindowCaption);
        ring.PopReturnPosition();
    }
    ASSERT_FALSE(walked.empty());
    EXPECT_LE(walked.size(), 100u);
    // The walk starts at c101 and each caption is one older than the one before it.
    for (size_t i = 0; i < walked.size(); ++i) EXPECT_EQ(walked[i], "c" + std::to_string(101 - i));
    // The walk stops one short of the slot after the newest entry, which marks the ring's end.
    EXPECT_EQ(walked.size(), 99u);

    // Returning, then jumping again: the new entry is the next one back.
    ring.PushReturnPosition("new", 0, 0, 1);
    // A push after the pops becomes the newest entry, and it is seen at once.
    EXPECT_EQ(ring.NewestReturnPosition()->WindowCaption, "new");
}

TEST(ReturnRing, FunctionNameOfEntry) {
    // "\203A" is ア (0x83 0x41): it stays whole at the start of the name.
    struct Case {
        const char* entry;
        const char* want;
    } cases[] = {
        {"int foo(int a)", "foo"},     {"int *foo(void)", "foo"},
        {"foo(void)", "foo"},          {"int foo  (void)", "foo"},
        {"void A::foo(void)", ":foo"}, {"int &ref(void)", "&ref"},
        {"\\int foo(int a) {", "foo"}, {"int\tfoo(void)", "foo"},
        {"no parenthesis", ""},        {"int \203Afoo(void)", "\203Afoo"},
        // The parentheses keep a macro of the name from expanding.
        {"lua_State *(luaL_newstate) (void) {", "luaL_newstate"},
        {"size_t ( len )(const char *s)", "len"},
    };
    // As tested, a leading backslash is skipped and a '*' before the name is dropped, but '&' is
    // kept. A qualified member keeps one colon (":foo"), so a call of plain foo never matches it.
    // Spaces before "(" are skipped, and a parenthesised name is unwrapped.
    for (const Case& c : cases) EXPECT_EQ(FunctionNameOfEntry(c.entry), c.want) << c.entry;
}

}  // namespace
