// The open-text forms ("l=", "+"), new-document names, folders, tab texts and the type
// after Save As.
#include <gtest/gtest.h>

#include <set>

#include "app/DocumentNames.h"
#include "document/DocumentState.h"

namespace {

using torvic::ParseOpenText;

TEST(OpenText, ThreeForms) {
    struct Case {
        const char* Text;
        const char* File;
        const char* Line;
        bool LineForm;
    };
    const Case cases[] = {
        {"/a/x.c+120", "/a/x.c", "120", true},
        {"/a/x.c l=15", "/a/x.c", "15", true},
        {"/a/x.c l=15 k=main", "/a/x.c", "15", true},
        {"/a/x.c k=main l=7", "/a/x.c", "7", true},
        {"/a/X.c L=15", "/a/X.c", "15", true},  // looked for in lower case, name kept as given
        {"/a/x.c K=main L=7", "/a/x.c", "7", true},
        {"/a/x.c", "/a/x.c", "", false},
        {"/a/b+c.d/x.c", "/a/b+c.d/x.c", "", false},  // the "+" stands before the last "."
        {"/a/x+1", "/a/x+1", "", false},              // no "." at all
        {"/a/x.c+abc", "/a/x.c", "abc", true},        // a line text that is no number
    };
    for (const Case& c : cases) {
        const auto r = ParseOpenText(c.Text);
        EXPECT_EQ(r.FileName, c.File) << c.Text;
        EXPECT_EQ(r.LineText, c.Line) << c.Text;
        EXPECT_EQ(r.HasLineForm, c.LineForm) << c.Text;
    }
    int n = 0;
    EXPECT_TRUE(torvic::ParseLineNumber("120", n));
    EXPECT_EQ(n, 120);
    EXPECT_FALSE(torvic::ParseLineNumber("abc", n));
    EXPECT_FALSE(torvic::ParseLineNumber("", n));
    EXPECT_FALSE(torvic::ParseLineNumber("12x", n));
}

TEST(DocumentNames, NewNamesFoldersTabs) {
    // The first number whose name is free: neither open nor on disk.
    const struct {
        std::set<std::string> Taken;
        std::string Name;
    } cases[] = {
        {{}, "/src/NONAME1.c"},
        {{"/src/NONAME1.c", "/src/NONAME2.c"}, "/src/NONAME3.c"},
        {{"/src/NONAME1.c", "/src/NONAME3.c"}, "/src/NONAME2.c"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(torvic::NewDocumentName("/src/", [&](const std::string& n) { return c.Taken.count(n) > 0; }),
                  c.Name);
    }
    // The folder keeps its letter case.
    EXPECT_EQ(torvic::FileDirOf("/Src/Lib/a.c", "/open/"), "/Src/Lib/");
    EXPECT_EQ(torvic::FileDirOf("a.c", "/open/"), "/open/");
    EXPECT_EQ(torvic::FolderOfChosenFile("/Src/a.c"), "/Src/");
    EXPECT_EQ(torvic::FolderOfChosenFile("/a.c"), "/");
    EXPECT_EQ(torvic::FolderOfChosenFile("a.c"), "");
    EXPECT_EQ(torvic::TabTextOf("/src/main.c"), "main.c");
    EXPECT_EQ(torvic::TabTextOf("main.c"), "main.c");
}

TEST(DocumentNames, SameFileNameComparesBytes) {
    struct Case {
        const char* A;
        const char* B;
        bool Same;
    };
    const Case cases[] = {
        {"/a/x.c", "/a/x.c", true},
        {"/A/X.C", "/a/x.c", false},  // two files on this file system
        {"/a/x.c", "/a/x.cc", false},
        {"/d/\x95\x5c\x8e\xa6.c", "/d/\x95\x5c\x8e\xa6.c", true},
        {"/d/\x83\x41.c", "/d/\x83\x61.c", false},  // trail bytes that read as A and a
    };
    for (const Case& c : cases)
        EXPECT_EQ(torvic::SameFileName(c.A, c.B), c.Same) << c.A << " " << c.B;
}

TEST(DocumentNames, TypeAfterSaveAs) {
    using namespace torvic;
    struct Case {
        const char* Name;
        int Before;
        int After;
    };
    const Case cases[] = {
        {"/d/readme.TXT", kTypeC, kTypeC},  // no rule holds: the type stays
        {"/d/a.cpp", kTypeC, kTypeCpp},
        {"/d/A.CPP", kTypeC, kTypeC},  // the name as typed: no lower-casing
        {"/d/a.asm", kTypeC, kTypeAsm},
        {"/d/a.c", kTypeTxt, kTypeC},
        {"/d/a.h", kTypeCpp, kTypeCpp},  // a header keeps C and C++
        {"/d/a.h", kTypeAsm, kTypeC},
        {"/x.cpp.d/readme", kTypeTxt, kTypeTxt},  // only the name after the last "/"
    };
    for (const Case& c : cases) EXPECT_EQ(TypeAfterSaveAs(c.Name, c.Before), c.After) << c.Name;
}

}  // namespace
