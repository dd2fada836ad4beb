// The print commands of the main window and the document window's pop-up menus: Ctrl+P,
// 印刷設定, 選択範囲の印刷 and この関数を印刷..., on a recording printer.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <filesystem>

#include "support/FrameFixture.h"
#include "support/RecordingPrinter.h"

namespace {

using testsupport::FrameFixture;
using testsupport::RecordingPrinter;
using torvic::DocumentWindow;

class PrintCommands : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        form->UsePrinter(&printer);
    }
    void TearDown() override {
        FrameFixture::TearDown();  // the window goes before the printer it prints on
    }
    static QAction* Item(QMenu* menu, const char* name) {
        return menu->findChild<QAction*>(QString::fromLatin1(name));
    }
    // Line numbers printed on the first page, trimmed.
    std::vector<int> PrintedLineNumbers() const {
        std::vector<int> numbers;
        if (printer.Pages.empty()) return numbers;
        for (const auto& t : printer.Pages[0].Texts) {
            if (t.X == printer.WidthW + 150) numbers.push_back(std::stoi(t.Text));
        }
        return numbers;
    }
    RecordingPrinter printer;
};

TEST_F(PrintCommands, CtrlPPrintsTheActiveDocumentWhenTheDialogIsConfirmed) {
    QAction* print = form->Action("Print");
    ASSERT_NE(print, nullptr);
    EXPECT_TRUE(print->isEnabled());
    EXPECT_EQ(print->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    const std::string path = dir.Write("a.c", Lines(5));
    Open(path);

    dialogs.PrintAnswers = {false};
    print->trigger();
    EXPECT_EQ(dialogs.Kinds().back(), "print");
    EXPECT_TRUE(printer.Pages.empty());

    dialogs.PrintAnswers = {true};
    print->trigger();
    ASSERT_EQ(printer.Pages.size(), 1u);
    EXPECT_EQ(printer.Pages[0].Texts.at(0).Text, path);  // the caption as header
    EXPECT_EQ(PrintedLineNumbers(), (std::vector<int>{1, 2, 3, 4, 5, 6}));

    form->Action("PrinterSetup")->trigger();
    EXPECT_EQ(dialogs.Kinds().back(), "printsetup");
}

TEST_F(PrintCommands, PopupItemsPrintTheLineSelectionAndCollapseIt) {
    const struct {
        const char* item;
        bool confirmed;
        std::vector<int> numbers;
    } cases[] = {
        {"SelAreaPrint", true, {4, 5, 6}},
        {"SelAreaPrint", false, {}},
        {"FunctionEditPrint", true, {4, 5, 6}},
        {"FunctionEditPrint", false, {}},
    };
    DocumentWindow* d = Open(dir.Write("a.c", Lines(20)));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.item) + (c.confirmed ? " confirmed" : " cancelled"));
        printer.Pages.clear();
        d->Doc().Selection.Start.Line = 3;
        d->Doc().Selection.End.Line = 6;
        dialogs.PrintAnswers = {c.confirmed};
        QMenu* menu = std::string(c.item) == "SelAreaPrint" ? d->TextPaneMenu : d->FunctionListMenu;
        QAction* item = Item(menu, c.item);
        ASSERT_NE(item, nullptr);
        item->setEnabled(true);  // as the right click that opens the menu leaves it
        item->trigger();
        EXPECT_EQ(PrintedLineNumbers(), c.numbers);
        EXPECT_EQ(d->Doc().Selection.End.Line, d->Doc().Selection.Start.Line);
    }
}

// A PDF file chosen in the print dialog may not be a file open in any window, by its name or
// through a link, nor an existing file that is not a PDF: those are refused, nothing printed.
TEST_F(PrintCommands, APdfFileThatWouldReplaceAFileIsRefused) {
    const std::string a = dir.Write("a.c", Lines(5));
    const std::string b = dir.Write("b.c", Lines(5));
    const std::string notes = dir.Write("notes.txt", "keep\n");
    const std::string old = dir.Write("old.pdf", "%PDF-1.4\n");
    std::filesystem::create_hard_link(b, dir.Path("hard.pdf"));
    std::filesystem::create_symlink(a, dir.Path("soft.pdf"));
    Open(b);
    DocumentWindow* active = Open(a);
    const std::string open = "ウィンドウで開いているファイルです: ";
    const struct {
        std::string pdf, reason;  // no reason: printed
    } cases[] = {
        {a, open + a},
        {b, open + b},
        {dir.Path("hard.pdf"), open + b},
        {dir.Path("soft.pdf"), open + a},
        {notes, "PDF ファイルではありません"},
        {old, ""},
        {dir.Path("new.pdf"), ""},
        {"", ""},  // a printer
    };
    for (const auto& c : cases) {
        for (const char* command : {"Print", "SelAreaPrint"}) {
            SCOPED_TRACE(c.pdf + " " + command);
            printer.Jobs = 0;
            printer.PdfFile = c.pdf;
            dialogs.PrintAnswers = {true};
            if (std::string(command) == "Print") {
                form->Action("Print")->trigger();
            } else {
                QAction* item = Item(active->TextPaneMenu, command);
                item->setEnabled(true);
                item->trigger();
            }
            EXPECT_EQ(printer.Jobs, c.reason.empty() ? 1 : 0);
            if (c.reason.empty()) {
                EXPECT_EQ(dialogs.Kinds().back(), "print");
            } else {
                EXPECT_EQ(dialogs.Shown.back().Text, "印刷できません\n" + c.pdf + "\n" + c.reason);
            }
        }
    }
    EXPECT_EQ(testsupport::TempDir::Read(notes), "keep\n");
}

}  // namespace
