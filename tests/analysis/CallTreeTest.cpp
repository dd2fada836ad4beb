// The call tree: roots, callees, expanding with the level loop, the table limit, the
// "SELECTED_" row, the indexed tree against the plain step-by-step one over generated
// documents, and documents loaded for the tree alone against the editor's whole load.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "AnalysisFixture.h"
#include "CallTreeReference.h"
#include "CorpusGenerator.h"
#include "analysis/CScanner.h"
#include "analysis/CallTree.h"
#include "analysis/IncludeCache.h"
#include "support/TempDir.h"

namespace {

using analysistest::Lines;
using analysistest::Load;
using torvic::CallTree;
using torvic::CallTreeDocument;
using torvic::CallTreeNode;
using torvic::CallTreeSources;

// Documents loaded for a test; each is held by pointer, so the DocumentState addresses in List
// stay valid as Docs grows.
struct Open {
    std::vector<std::unique_ptr<analysistest::Doc>> Docs;
    std::vector<CallTreeDocument> List() const {
        std::vector<CallTreeDocument> list;
        // The caption is the full path.
        for (const auto& d : Docs) list.push_back({d->State.get(), d->State->FilePath});
        return list;
    }
    void Add(const Lines& lines, const std::string& path, int type = torvic::kTypeC) {
        Docs.push_back(Load(lines, type, path));
    }
};

// The root rows of a fresh tree over the open documents.
std::vector<CallTreeNode> Roots(const Open& open) {
    CallTreeSources sources(open.List());
    CallTree tree;
    tree.BuildRootTree(sources);
    return tree.Nodes;
}

// One text line per row: three spaces per level, "*" for a row defined in no document, name, file
// and lines, then " +" for children and " -" for expanded; for example "   *printf() m.c 13".
std::string Shape(const std::vector<CallTreeNode>& nodes) {
    std::string out;
    for (const CallTreeNode& n : nodes) {
        out += std::string(static_cast<size_t>(n.Level) * 3, ' ') + (n.Defined ? "" : "*") +
               n.Name + " " + n.File + " " + n.Lines + (n.HasChildren ? " +" : "") +
               (n.Expanded ? " -" : "") + "\n";
    }
    return out;
}

// Line numbers in the comments are one-based: main calls init on 11, run on 12 and 13, printf on
// 13.
const Lines kMainFile = {
    "int init(void)",  // 1
    "{",
    "    return 0;",
    "}",
    "int run(int n)",  // 5
    "{",
    "    return n;",
    "}",
    "int main(void)",  // 9
    "{",
    "    init();",  // 11
    "    if (run(1)) {",
    "        printf(\"%d\", run(2));",
    "    }",
    "    return 0;",
    "}",
};

// Only main is called from nowhere. Expanded one level, each callee shows once, in the order first
// met, with the file name alone; run gets both its lines, and printf, defined nowhere, gets "*".
TEST(CallTree, MainCallingInitAndRunIsTheOnlyRootAndExpandsToThem) {
    Open open;
    open.Add(kMainFile, "/src/m.c");
    CallTreeSources sources(open.List());
    CallTree tree;
    tree.BuildRootTree(sources);
    EXPECT_EQ(Shape(tree.Nodes), "main() /src/m.c 9 +\n");
    ASSERT_TRUE(tree.ExpandNode(sources, 0, 1));
    EXPECT_EQ(Shape(tree.Nodes),
              "main() /src/m.c 9 + -\n"
              "   init() m.c 11\n"
              "   run() m.c 12 (13\n"
              "   *printf() m.c 13\n");
}

// b.c's tool is static: only b.c is searched for calls of it, so a.c's call of its own tool does
// not count, while util, not static, is called from a.c.
TEST(CallTree, RootsAcrossFilesAndTheStaticRule) {
    Open open;
    open.Add({"static int tool(void)", "{", "}", "int main(void)", "{", "    util();",
              "    tool();", "}"},
             "/src/a.c");
    // util is called from a.c: no root. This file's static tool is called from nowhere it
    // can be seen from: a root, although a.c calls a tool of its own.
    open.Add({"int util(void)", "{", "}", "static int tool(void)", "{", "}"}, "/src/b.c");
    EXPECT_EQ(Shape(Roots(open)), "main() /src/a.c 4 +\ntool() /src/b.c 4 +\n");
}

TEST(CallTree, ARepeatedHeaderStandsForItsSecondLineAndTheEntriesAfterItStay) {
    struct Case {
        const char* Name;
        Lines Text;
        const char* Roots;
    };
    const Case cases[] = {
        {"#if branches",
         {"#ifdef X", "int f(void) {", "}", "#else", "int f(void) {", "}", "#endif", "int g(void)",
          "{", "}"},
         "f() /src/t.c 2 +\nf() /src/t.c 5 +\ng() /src/t.c 8 +\n"},
        // Only the letter case repeats: there is no second line of that text to stand for.
        {"a repeat in other letters",
         {"int f(void)", "{", "}", "INT F(void)", "{", "}", "int g(void)", "{", "}"},
         "f() /src/t.c 1 +\ng() /src/t.c 7 +\n"},
        // The repeat's name is the header's: called, it is no root either.
        {"a called repeat without a type",
         {"f(void)", "{", "}", "f(void)", "{", "}", "g(void)", "{", "    f();", "}"},
         "g() /src/t.c 7 +\n"},
        {"a copy in a comment is no line of the header",
         {"/*", "int f(void)", "*/", "int f(void)", "{", "}", "int f(void)", "{", "}",
          "int g(void)", "{", "}"},
         "f() /src/t.c 4 +\nf() /src/t.c 7 +\ng() /src/t.c 10 +\n"},
    };
    for (const Case& c : cases) {
        Open open;
        open.Add(c.Text, "/src/t.c");
        EXPECT_EQ(Shape(Roots(open)), c.Roots) << c.Name;
        // CallTreeNode equality compares every field, not only what Shape shows.
        EXPECT_EQ(Roots(open), reference::BuildRootTree(open.List())) << c.Name;
    }
}

TEST(CallTree, WhatABodyLineCalls) {
    struct Case {
        const char* Line;
        const char* Callees;
    };
    // One body line of t each; only calls of names count: reserved words, sizeof, a parenthesised
    // return, a digit before '(' and a subscript before '(' give nothing, and text in strings and
    // comments is left out.
    const Case cases[] = {
        {"    if (a) x = 1;", ""},
        {"    while (a) a--;", ""},
        {"    n = sizeof(int);", ""},
        {"    return (a);", ""},
        {"    x = MAX(a, b);", "MAX() "},
        {"    If (a);", "If() "},  // not spelled as the reserved word
        {"    f((a)); g (1); h\t(2);", "f() g() h() "},
        {"    s = \"k(\"; /* c( */ d(); // e(", "d() "},
        {"    \x82\x61x(1);", "x() "},  // the trail byte "a" is no part of the name
        {"    y = 3(1) + a[2](0);", ""},
    };
    for (const Case& c : cases) {
        Open open;
        open.Add({"int t(void)", "{", c.Line, "}"}, "/src/t.c");
        CallTreeSources sources(open.List());
        torvic::CalleeList out;
        // 0 is the document's index in `sources`; false would mean t was not found.
        ASSERT_TRUE(torvic::CollectCallees(sources, 0, "t", false, out)) << c.Line;
        std::string names;
        for (const torvic::Callee& callee : out.Callees) names += callee.Name + " ";
        EXPECT_EQ(names, c.Callees) << c.Line;
    }
}

TEST(CallTree, DoubleByteCharactersEndingInABraceOpenNoBody) {
    // ボ is 0x83 0x7B: its second byte reads as "{".
    Open open;
    open.Add({"int main(void)", "{", "    helper(1) /* \x83\x7b */", "}", "int helper(int n)", "{",
              "    g();", "}"},
             "/src/m.c");
    CallTreeSources sources(open.List());
    CallTree tree;
    tree.BuildRootTree(sources);
    ASSERT_TRUE(tree.ExpandNode(sources, 0, 2));
    EXPECT_EQ(Shape(tree.Nodes),
              "main() /src/m.c 1 + -\n"
              "   helper() m.c 3 + -\n"
              "      *g() m.c 7\n");
}

// rec calls itself, so every expansion finds more rows; these rows show the level limit as 10.
TEST(CallTree, RecursionGrowsToTheLevelLimitAndTheLastBoxGoesOn) {
    Open open;
    open.Add({"int rec(int n)", "{", "    return rec(n - 1);", "}", "int main(void)", "{",
              "    rec(3);", "}"},
             "/src/r.c");
    CallTreeSources sources(open.List());
    CallTree tree;
    tree.BuildRootTree(sources);
    ASSERT_EQ(tree.Nodes.size(), 1u);
    // Ten levels from the root: main, then rec at levels 1 to 9, the last one marked with children
    // but closed.
    ASSERT_TRUE(tree.ExpandNode(sources, 0, 10));
    ASSERT_EQ(tree.Nodes.size(), 10u);
    for (int k = 1; k < 10; ++k) EXPECT_EQ(tree.Nodes[static_cast<size_t>(k)].Level, k);
    EXPECT_EQ(tree.Nodes[8].Expanded, 1);
    EXPECT_EQ(tree.Nodes[9].HasChildren, 1);
    EXPECT_EQ(tree.Nodes[9].Expanded, 0);
    // Toggling row 9 opens it: one row at level 10, which is never looked up, so it shows no
    // children.
    ASSERT_TRUE(tree.ToggleNode(sources, 9, 10));
    ASSERT_EQ(tree.Nodes.size(), 11u);
    EXPECT_EQ(tree.Nodes[10].Level, 10);
    EXPECT_EQ(tree.Nodes[10].HasChildren, 0);
    // No row goes deeper than the limit.
    ASSERT_TRUE(tree.ToggleNode(sources, 10, 10));
    EXPECT_EQ(tree.Nodes.size(), 11u);
    // Collapsing the root leaves it alone.
    tree.CollapseNode(0);
    // The root keeps its " +" and loses its " -".
    EXPECT_EQ(Shape(tree.Nodes), "main() /src/r.c 5 +\n");
}

TEST(CallTree, TableOverflowKeepsTheRowsInsertedSoFar) {
    // main calls a and b, each of which calls 1000 names.
    Lines lines = {"int main(void)", "{", "    a();", "    b();", "}"};
    for (const char* name : {"a", "b"}) {
        lines.push_back(std::string("int ") + name + "(void)");
        lines.push_back("{");
        for (int i = 0; i < 1000; ++i)
            lines.push_back("    " + std::string(name) + "_" + std::to_string(i) + "();");
        lines.push_back("}");
    }
    Open open;
    open.Add(lines, "/src/big.c");
    CallTreeSources sources(open.List());
    CallTree tree;
    tree.BuildRootTree(sources);
    ASSERT_EQ(Shape(tree.Nodes), "main() /src/big.c 1 +\n");
    // Two levels: a and b go in, then a's 1000 callees make 1003 rows; b's 1000 more would pass
    // the table capacity, so the expansion reports false.
    EXPECT_FALSE(tree.ExpandNode(sources, 0, 2));
    // main, a, b and a's 1000 callees (all kept, past any hundred); b's would overflow.
    ASSERT_EQ(tree.Nodes.size(), 1003u);
    // Row 1 is a, its callees fill rows 2 to 1001, and b follows at 1002.
    EXPECT_EQ(tree.Nodes[2].Name, "a_0()");
    EXPECT_EQ(tree.Nodes[1001].Name, "a_999()");
    EXPECT_EQ(tree.Nodes[1002].Name, "b()");
    EXPECT_EQ(tree.Nodes[0].Expanded, 1);
}

TEST(CallTree, SelectedRowNeverTogglesAndTheFunctionRowExpands) {
    Open open;
    open.Add(kMainFile, "/src/m.c");
    CallTreeSources sources(open.List());
    CallTree tree;
    tree.BuildSelectedTree("/src/m.c", "main", 8);
    const std::string before = Shape(tree.Nodes);
    EXPECT_EQ(before, "*SELECTED_ main() 9 +\n   main() /src/m.c 9 +\n");
    // Toggling the selected row succeeds but changes nothing.
    EXPECT_TRUE(tree.ToggleNode(sources, 0, 1));
    EXPECT_EQ(Shape(tree.Nodes), before);
    // The function row opens to main's three callees: five rows.
    EXPECT_TRUE(tree.ToggleNode(sources, 1, 1));
    EXPECT_EQ(tree.Nodes.size(), 5u);
    EXPECT_EQ(tree.Nodes[2].Name, "init()");
}

TEST(CallTree, ClickTargetsFollowTheOpenWindows) {
    Open open;
    open.Add(kMainFile, "/src/m.c");
    CallTreeSources sources(open.List());
    CallTree tree;
    tree.BuildRootTree(sources);
    tree.ExpandNode(sources, 0, 1);
    // Given the open windows' paths, the index of the window holding the row's file; row 2 is run,
    // in m.c.
    EXPECT_EQ(tree.CallPositionDocument({"/x/other.c", "/src/m.c"}, 2), 1);
    EXPECT_EQ(tree.CallPositionLine(2), 11);  // "12 (13": the first call
    // The document was closed: nothing to go to.
    EXPECT_EQ(tree.CallPositionDocument({"/x/other.c"}, 2), -1);
    // The root row resolves to its own file too.
    EXPECT_EQ(tree.CallPositionDocument({"/src/m.c"}, 0), 0);
}

TEST(CallTree, HeaderNames) {
    // Comments are dropped, blanks may stand between name and '(', a name in parentheses is taken
    // from inside them, a qualified name gives its last part, and a text with no name before '('
    // gives "".
    const std::pair<const char*, const char*> cases[] = {
        {"int main(void)", "main"},
        {"static char *dup (const char *s) {", "dup"},
        {"void Foo::bar(int a)", "bar"},
        {"int &ref(void)", "ref"},
        {"int /* (x) */ f /* y */ (int a) // (z", "f"},
        {"\tint\tg\t(void)", "g"},
        {"(void)", ""},
        {"no paren", ""},
        {"lua_State *(luaL_newstate) (void) {", "luaL_newstate"},
        {"size_t ( len )(const char *s)", "len"},
    };
    for (const auto& [header, name] : cases) EXPECT_EQ(torvic::HeaderName(header), name) << header;
}

// ---- the indexed tree against the plain one

class SourceMaker {
public:
    // A fixed seed gives the same documents on every run, so a failing seed can be run again.
    explicit SourceMaker(unsigned seed) : rng_(seed) {}

    Lines File(int functions) {
        Lines out;
        // The first line is a comment holding non-ASCII bytes.
        out.push_back("/* \x8f\x88\x97\x9d generated */");
        for (int f = 0; f < functions; ++f) {
            const std::string name = Name();
            // Headers in four forms: static, the body brace on the header line with a line comment
            // holding a name and '(', a prototype line before the header, and plain.
            switch (Pick(5)) {
                case 0:
                    out.push_back("static int " + name + "(int a)");
                    out.push_back("{");
                    break;
                case 1:
                    out.push_back("void " + name + " (char *p) {  // " + Name() + "(");
                    break;
                case 2:
                    out.push_back("int " + name + "(void);");  // a prototype
                    out.push_back("int " + name + "(void)");
                    out.push_back("{");
                    break;
                default:
                    out.push_back("int " + name + "(void)");
                    out.push_back("{");
                    break;
            }
            // One to eight body lines; now and then a line opens a nested block, closed later or
            // by the loop below, whose last pass, at depth 0, closes the body.
            const int lines = 1 + static_cast<int>(Pick(8));
            int depth = 0;
            for (int i = 0; i < lines; ++i) {
                const std::string line = BodyLine(name);
                out.push_back(std::string(static_cast<size_t>(depth + 1) * 4, ' ') + line);
                if (Pick(5) == 0) {
                    out.back() += " {";
                    ++depth;
                } else if (depth > 0 && Pick(3) == 0) {
                    out.push_back(std::string(static_cast<size_t>(depth) * 4, ' ') + "}");
                    --depth;
                }
            }
            for (; depth >= 0; --depth)
                out.push_back(std::string(static_cast<size_t>(depth) * 4, ' ') + "}");
            // Now and then a block comment after the function, holding a name and '(' and closed
            // on the next line with call-like text, so it spans two lines.
            if (Pick(4) == 0) out.push_back("/* " + Name() + "(");
            if (out.back().rfind("/*", 0) == 0) out.push_back("   " + Name() + "() */");
        }
        return out;
    }

private:
    unsigned Pick(unsigned n) { return static_cast<unsigned>(rng_() % n); }
    std::string Name() {
        // Names that are parts of others (a, aa, aaa, xaa; fo, oo, foo), letter-case variants, an
        // upper-case spelling of a reserved word, and main.
        static const char* const kNames[] = {"main", "init", "run", "a",  "aa",  "aaa", "xaa",
                                             "foo",  "Foo",  "fo",  "oo", "MAX", "rec", "tool",
                                             "h2",   "b_1",  "_u",  "If", "f"};
        return kNames[Pick(std::size(kNames))];
    }
    std::string BodyLine(const std::string& self) {
        const std::string n = Name();
        // Cases 0 to 18; 18 gives a line with no call. The cases cover blanks and tabs before '(',
        // control words, sizeof, a digit before '(', parentheses in strings, characters and
        // comments, a name after a trail byte, nested and doubled names, recursion, a comment
        // inside a name, subscripts and a comment over two lines.
        switch (Pick(19)) {
            case 0:
                return n + "();";
            case 1:
                return "x = " + n + " (1) + " + Name() + "\t(2);";
            case 2:
                return "if (" + n + "(x)) y++;";
            case 3:
                return "while (" + n + " (y))";
            case 4:
                return "n = sizeof(" + n + ");";
            case 5:
                return "return (" + n + ");";
            case 17:
                return "k = 2 (" + n + ");";
            case 6:
                return "printf(\"" + n + "(%d)\", '(');";
            case 7:
                return "/* " + n + "( */ z = x" + n + "(3);";
            case 8:
                return "// " + n + "(";
            case 9:
                return "s = \"\x82\x61" + n + "(\"; \x82\x61" + n + "(1);";  // trail byte "a"
            case 10:
                return "v = MAX(a, " + n + "(b));";
            case 11:
                return self + "(n - 1);";  // recursion
            case 12:
                return "q = " + n + n + "(0);";
            case 13:
                return "fo/**/o(1); " + n + "[2](3);";
            case 14:
                return "/* " + n + "(";  // a comment over the next line
            case 15:
                return "*/ " + n + "((1));";
            case 16:
                return "c = '\\'' + " + n + "(\"\\\"(\");";
            default:
                return "y = y + 1;";
        }
    }
    std::mt19937 rng_;
};

// First the per-document call index is held to the plain search for every function entry of every
// document, then the root rows, then twelve random steps applied to both trees.
void ExpectSameTrees(const Open& open, unsigned seed) {
    const std::vector<CallTreeDocument> list = open.List();
    for (const CallTreeDocument& d : list) {
        torvic::CallIndex index;
        index.Build(*d.Doc);
        for (const CallTreeDocument& other : list) {
            for (const std::string& entry : other.Doc->FuncList) {
                ASSERT_EQ(index.IsCalledIn(*d.Doc, entry), reference::IsCalledIn(*d.Doc, entry))
                    << entry << " in " << d.Caption << " seed " << seed;
            }
        }
    }
    CallTreeSources sources(list);
    CallTree tree;
    tree.BuildRootTree(sources);
    std::vector<CallTreeNode> plain = reference::BuildRootTree(list);
    ASSERT_EQ(Shape(tree.Nodes), Shape(plain)) << "seed " << seed;
    // Seeded from the test's seed, so the steps come out the same on each run.
    std::mt19937 rng(seed);
    for (int step = 0; step < 12 && !plain.empty(); ++step) {
        // The row is picked from the plain tree; as the shapes have matched so far, the same index
        // names the same row in both.
        const size_t k = rng() % plain.size();
        const int levels = static_cast<int>(1 + rng() % 10);
        if (plain[k].Name.find("SELECTED") != std::string::npos) continue;
        // An expanded row is collapsed: the plain tree drops every deeper row after it, up to the
        // next row at its level or above.
        if (plain[k].Expanded) {
            tree.CollapseNode(static_cast<int>(k));
            size_t end = k + 1;
            while (end < plain.size() && plain[end].Level > plain[k].Level) ++end;
            plain.erase(plain.begin() + static_cast<std::ptrdiff_t>(k + 1),
                        plain.begin() + static_cast<std::ptrdiff_t>(end));
            plain[k].Expanded = 0;
        } else {
            // Any other row is expanded with the same level count in both, and both must agree on
            // overflow.
            const bool ok = tree.ExpandNode(sources, static_cast<int>(k), levels);
            ASSERT_EQ(ok, reference::Expand(plain, list, k, levels)) << "seed " << seed;
        }
        ASSERT_EQ(Shape(tree.Nodes), Shape(plain)) << "seed " << seed << " step " << step;
    }
}

TEST(CallTreeDifferential, GeneratedDocuments) {
    for (unsigned seed = 1; seed <= 150; ++seed) {
        SourceMaker maker(seed);
        Open open;
        // 150 seeds, one to three files of 4 to 10 functions each; a third file is C++, so its
        // reserved words count too.
        const int files = 1 + static_cast<int>(seed % 3);
        for (int f = 0; f < files; ++f) {
            open.Add(maker.File(4 + static_cast<int>(seed % 7)),
                     "/src/d" + std::to_string(f) + ".c",
                     f == 2 ? torvic::kTypeCpp : torvic::kTypeC);
        }
        ExpectSameTrees(open, seed);
        // Stops at the first seed whose assertion fails.
        if (HasFatalFailure()) return;
    }
}

// Bigger generated files: four seeds of three documents loaded straight from their bytes.
TEST(CallTreeDifferential, GeneratedCorpus) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
        corpus::CorpusGenerator generator(seed);
        Open open;
        for (int f = 0; f < 3; ++f) {
            const corpus::GeneratedFile file = generator.Generate(f, 300);
            auto doc = std::make_unique<analysistest::Doc>();
            doc->State->FilePath = "/corpus/c" + std::to_string(f) + ".c";
            doc->State->FileDir = "/nonexistent/";
            doc->State->FileType = torvic::kTypeC;
            torvic::LoadDocumentBytes(*doc->State, file.Bytes, false);
            open.Docs.push_back(std::move(doc));
        }
        ExpectSameTrees(open, seed);
        if (HasFatalFailure()) return;
    }
}

// The tree's own load leaves out the name tables: the function list must come out as the
// editor's load and rebuild leave it (made before any macro name is known, so the lower-case
// macro "run" of inc.h keeps run() listed), and so must the text, the states, the file type,
// the messages and every row.
TEST(CallTreeLoading, SameDocumentsMessagesAndRowsAsTheEditorsLoadAndRebuild) {
    testsupport::TempDir dir;
    // A header read through the include: run is a lower-case macro, helper a function-like macro,
    // count a type.
    dir.Write("inc.h", "#define run 1\r\n#define helper(x) (x)\r\ntypedef int count;\r\n");
    std::vector<std::string> paths;
    // a.c holds a comment with non-ASCII bytes and a brace, a control byte before a call, and a
    // parenthesis inside a string.
    paths.push_back(dir.Write(
        "a.c",
        "#include \"inc.h\"\r\n/* \x83\x5c\x81\x5b\x83\x67 { */\r\nint run(int n)\r\n{\r\n"
        "\treturn helper(n);\r\n}\r\nint helper(int n)\r\n{\r\n\treturn run(n) + "
        "\x01tool(n);\r\n}\r\n"
        "int main(void)\r\n{\r\n\trun(1);\r\n\tprintf(\"\x83\x41(\");\r\n}\r\n"));
    // "class" makes a header C++ (its reserved words are no calls), LF breaks stay LF.
    paths.push_back(
        dir.Write("b.h", "class Box;\nint tool(int n)\n{\n\tdelete(n);\n\tmain();\n}\n"));
    std::string longFile = "int last(void)\r\n{\r\n";
    // More lines than the load keeps, so both loads must mark the document truncated.
    for (int i = 0; i < torvic::kMaxFileLines + 4; ++i) longFile += "\trun(0);\r\n";
    paths.push_back(dir.Write("long.c", longFile));
    corpus::CorpusGenerator generator(31);
    paths.push_back(
        dir.Write("gen.c", "#include \"inc.h\"\r\n" + generator.Generate(0, 400).Bytes));

    struct Loaded {
        std::unique_ptr<analysistest::Doc> Doc = std::make_unique<analysistest::Doc>();
        std::string Caption;
    };
    // Only the full loads get the shared include cache and a directory; the lean ones get just the
    // path and the dialogs.
    torvic::IncludeCache includes;
    std::vector<Loaded> full(paths.size()), lean(paths.size());
    for (size_t i = 0; i < paths.size(); ++i) {
        torvic::DocumentState& a = *full[i].Doc->State;
        a.Dialogs = &full[i].Doc->Dialogs;
        a.SharedIncludes = &includes;
        a.FilePath = paths[i];
        a.FileDir = dir.Dir() + "/";
        a.FileType = torvic::ClassifyFileName(paths[i]);
        ASSERT_TRUE(torvic::LoadDocument(a, paths[i]));
        // The editor's rebuild after the load.
        torvic::RefreshAnalysis(a);
        torvic::DocumentState& b = *lean[i].Doc->State;
        b.Dialogs = &lean[i].Doc->Dialogs;
        ASSERT_TRUE(torvic::LoadCallTreeDocument(b, paths[i]));
        full[i].Caption = lean[i].Caption = paths[i];

        EXPECT_EQ(a.FuncList, b.FuncList) << paths[i];
        EXPECT_EQ(a.LastLine, b.LastLine) << paths[i];
        // Per-line arrays are compared only over the lines the document holds, up to LastLine.
        const auto upTo = [](const auto& perLine, int last) {
            return std::vector(perLine.begin(), perLine.begin() + last + 1);
        };
        EXPECT_EQ(upTo(a.Lines, a.LastLine), upTo(b.Lines, b.LastLine)) << paths[i];
        EXPECT_EQ(upTo(a.LineCommentState, a.LastLine), upTo(b.LineCommentState, b.LastLine));
        EXPECT_EQ(upTo(a.LineNestDepth, a.LastLine), upTo(b.LineNestDepth, b.LastLine));
        EXPECT_EQ(a.FileType, b.FileType) << paths[i];
        EXPECT_EQ(a.Truncated, b.Truncated) << paths[i];
        EXPECT_EQ(a.NewlineMode, b.NewlineMode) << paths[i];
        // The dialogs each load showed, as kind and text, in order.
        const auto shown = [](const testsupport::ScriptedDialogs& d) {
            std::vector<std::string> texts;
            for (const auto& s : d.Shown) texts.push_back(s.Kind + ":" + s.Text);
            return texts;
        };
        EXPECT_EQ(shown(full[i].Doc->Dialogs), shown(lean[i].Doc->Dialogs)) << paths[i];
    }
    // run stays listed although inc.h makes run a macro.
    EXPECT_EQ(full[0].Doc->State->FuncList,
              (std::vector<std::string>{"int run(int n)", "int helper(int n)", "int main(void)"}));
    EXPECT_EQ(lean[1].Doc->State->FileType, torvic::kTypeCpp);
    EXPECT_TRUE(lean[2].Doc->State->Truncated);
    // A missing file loads nothing and returns false.
    EXPECT_FALSE(torvic::LoadCallTreeDocument(*lean[0].Doc->State, dir.Path("missing.c")));

    // Every root expanded three levels, and a selected name, in trees of their own.
    const auto rows = [](const std::vector<Loaded>& docs) {
        std::vector<CallTreeDocument> list;
        for (const Loaded& d : docs) list.push_back({d.Doc->State.get(), d.Caption});
        CallTreeSources sources(list);
        CallTree roots;
        roots.BuildRootTree(sources);
        std::string out = Shape(roots.Nodes);
        for (size_t k = 0; k < roots.Nodes.size(); ++k) {
            CallTree tree;
            tree.BuildRootTree(sources);
            tree.ExpandNode(sources, static_cast<int>(k), 3);
            out += Shape(tree.Nodes);
        }
        CallTree selected;
        selected.BuildSelectedTree(list[0].Caption, "helper", 6);
        // Row 1 is the function row under the "SELECTED_" row.
        selected.ExpandNode(sources, 1, 4);
        return out + Shape(selected.Nodes);
    };
    EXPECT_EQ(rows(full), rows(lean));
}

}  // namespace
