// The file-open browser window: choosing files, the question at 50 files of a slow folder,
// reading a folder again, the way down to the start folder, and a pipe in the folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <chrono>
#include <filesystem>

#include "windows/FileOpenBrowser.h"
#include "support/QtApp.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

namespace {

using testsupport::LetEventsRun;
using torvic::FileOpenBrowser;

class Filerw : public ::testing::Test {
protected:
    // Opens the window in `folder` as the open command does, without the modal loop.
    void ShowIn(const std::string& folder) {
        filer.hide();
        filer.BrowserStartDir = folder;
        filer.show();
        LetEventsRun(50);
    }
    void Choose(std::initializer_list<int> rows) {
        auto* selection = filer.FileListView->selectionModel();
        selection->clearSelection();
        for (int row : rows) {
            selection->select(filer.FileListView->model()->index(row, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }

    // A left click on the folder's name, at row y of the tree (its middle when -1), as the
    // mouse gives it: pressed, then released where it was pressed.
    void ClickFolder(QTreeWidgetItem* node, int y = -1) {
        QWidget* viewport = filer.FolderTreeView->viewport();
        const QRect r = filer.FolderTreeView->visualItemRect(node);
        const QPointF at(r.left() + 8, y < 0 ? r.center().y() : y);
        const QPointF global = viewport->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(viewport, &press);
        LetEventsRun();
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &release);
        LetEventsRun();
    }

    QApplication& app = testsupport::QtApp();  // before the window
    // A key on the list, passed on to the window as the list leaves it.
    void Press(Qt::Key key) {
        filer.FileListView->setFocus();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(filer.FileListView, &press);
    }

    testsupport::TempDir dir;
    testsupport::ScriptedDialogs dialogs;
    FileOpenBrowser filer{dialogs};
};

TEST_F(Filerw, ChosenFilesComeBackInListOrder) {
    for (const char* name : {"b.c", "d.c", "a.c", "c.h"}) dir.Write(name, "int x;\r\n");
    ShowIn(dir.Dir() + "/");
    filer.FileListView->horizontalHeader()->sectionClicked(0);  // by name, A to Z
    ASSERT_EQ(filer.ListedNames(), (std::vector<std::string>{"a.c", "b.c", "c.h", "d.c"}));
    Choose({3, 0, 2});
    filer.OpenButton->click();
    EXPECT_EQ(filer.BrowserResultPaths,
              (std::vector<std::string>{dir.Path("a.c"), dir.Path("c.h"), dir.Path("d.c")}));
    EXPECT_EQ(filer.result(), QDialog::Accepted);

    ShowIn(dir.Dir() + "/");  // the same folder: read again, in the order chosen before
    filer.FileListView->horizontalHeader()->sectionClicked(0);  // by name, Z to A
    ASSERT_EQ(filer.ListedNames(), (std::vector<std::string>{"d.c", "c.h", "b.c", "a.c"}));
    Choose({1, 3});
    Press(Qt::Key_Return);
    EXPECT_EQ(filer.BrowserResultPaths,
              (std::vector<std::string>{dir.Path("c.h"), dir.Path("a.c")}));

    ShowIn(dir.Dir() + "/");
    Choose({1, 3});
    Press(Qt::Key_Escape);
    EXPECT_TRUE(filer.BrowserResultPaths.empty());
    EXPECT_EQ(filer.result(), QDialog::Rejected);
}

TEST_F(Filerw, QuestionAtFiftyFilesOnlyWhenListingIsSlowAndAllChosenOpen) {
    std::vector<std::string> byName;
    for (int i = 0; i < 60; ++i) {
        byName.push_back("f" + std::to_string(i) + ".c");
        dir.Write(byName.back(), "");
    }
    std::sort(byName.begin(), byName.end());
    // A folder that reads slowly: two seconds pass each time the clock is read.
    std::chrono::steady_clock::time_point now{};
    int msPerLook = 2000;
    filer.Clock = [&] { return now += std::chrono::milliseconds(msPerLook); };
    ShowIn(dir.Dir() + "/");  // the start walk lists without asking on the way
    ASSERT_EQ(dialogs.Shown.size(), 1u);
    EXPECT_EQ(dialogs.Shown.back().Text, "遅くて済みません50個です、まだ続けますか？");
    EXPECT_EQ(dialogs.Shown.back().Caption, "ファイルの表示");
    // Cancel keeps the first 50 by name (f0, f1, f10, ... f53), not the first 50 read.
    EXPECT_EQ(filer.ListedNames(), std::vector<std::string>(byName.begin(), byName.begin() + 50));

    dialogs.Answers = {true};
    filer.ExtensionBoxes[torvic::kBoxC]->click();  // off and on again: relisted
    filer.ExtensionBoxes[torvic::kBoxC]->click();
    ASSERT_EQ(filer.ListedNames().size(), 60u);
    filer.FileListView->selectAll();
    filer.OpenButton->click();
    EXPECT_EQ(filer.BrowserResultPaths.size(), 60u);

    // Read within a second, the same folder is listed whole without a question.
    msPerLook = 1;
    dialogs.Shown.clear();
    ShowIn(dir.Dir() + "/");
    EXPECT_TRUE(dialogs.Shown.empty());
    EXPECT_EQ(filer.ListedNames().size(), 60u);
}

TEST_F(Filerw, EveryOpeningReadsTheFolderAgain) {
    dir.Write("a.c", "");
    dir.Write("b.c", "");
    ShowIn(dir.Dir() + "/");
    ASSERT_EQ(filer.ListedNames(), (std::vector<std::string>{"a.c", "b.c"}));
    QTreeWidgetItem* node = filer.FolderTreeView->currentItem();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->childCount(), 0);

    std::filesystem::remove(dir.Path("a.c"));
    dir.Write("c.c", "");
    std::filesystem::create_directory(dir.Path("sub"));
    ShowIn(dir.Dir() + "/");
    EXPECT_EQ(filer.ListedNames(), (std::vector<std::string>{"b.c", "c.c"}));
    EXPECT_EQ(filer.PathLabel->text().toStdString(), dir.Path("b.c"));
    ASSERT_EQ(filer.FolderTreeView->currentItem(), node);
    ASSERT_EQ(node->childCount(), 1);
    EXPECT_EQ(node->child(0)->text(0).toStdString(), "sub");
}

TEST_F(Filerw, AFolderClickedAgainOrF5IsReadAgain) {
    dir.Write("a.c", "");
    dir.Write("b.c", "");
    ShowIn(dir.Dir() + "/");
    QTreeWidgetItem* node = filer.FolderTreeView->currentItem();
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(filer.ListedNames(), (std::vector<std::string>{"a.c", "b.c"}));

    // Files and folders come and go in a shell while the window is open.
    std::filesystem::remove(dir.Path("a.c"));
    dir.Write("c.c", "");
    std::filesystem::create_directory(dir.Path("sub"));
    ClickFolder(node);
    EXPECT_EQ(filer.FolderTreeView->currentItem(), node);
    EXPECT_EQ(filer.ListedNames(), (std::vector<std::string>{"b.c", "c.c"}));
    ASSERT_EQ(node->childCount(), 1);
    EXPECT_EQ(node->child(0)->text(0).toStdString(), "sub");

    std::filesystem::remove(dir.Path("b.c"));
    std::filesystem::remove(dir.Path("sub"));
    dir.Write("d.c", "");
    filer.activateWindow();
    QApplication::setActiveWindow(&filer);
    filer.FolderTreeView->setFocus();
    LetEventsRun();
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QApplication::sendEvent(filer.FolderTreeView, &f5);
    EXPECT_EQ(filer.ListedNames(), (std::vector<std::string>{"c.c", "d.c"}));
    EXPECT_EQ(node->childCount(), 0);
    EXPECT_EQ(filer.FolderTreeView->currentItem(), node);
    EXPECT_EQ(QApplication::focusWidget(), filer.FolderTreeView);  // F5 leaves the keys where they were
}

TEST_F(Filerw, AClickOnTheHalfShownLastFolderKeepsTheHighlightOnTheFolderListed) {
    // More folders than the tree shows, each with a folder of its own to open below it.
    for (int i = 0; i < 40; ++i) {
        const std::string name = "d" + std::to_string(100 + i);
        std::filesystem::create_directories(dir.Path(name + "/inner"));
        dir.Write(name + "/" + name + ".c", "");
    }
    ShowIn(dir.Dir() + "/");
    QTreeWidget* tree = filer.FolderTreeView;
    const int bottom = tree->viewport()->height();
    // The last row the tree shows, cut by its bottom edge.
    QTreeWidgetItem* cut = nullptr;
    for (QTreeWidgetItem* n = tree->itemAt(4, 1); n; n = tree->itemBelow(n)) {
        const QRect r = tree->visualItemRect(n);
        if (r.top() < bottom && r.bottom() >= bottom) cut = n;
        if (r.top() >= bottom) break;
    }
    ASSERT_NE(cut, nullptr);
    ClickFolder(cut, bottom - 2);
    LetEventsRun(50);
    EXPECT_EQ(filer.BrowserDir, filer.FolderOf(cut));
    EXPECT_EQ(tree->currentItem(), cut);
    EXPECT_EQ(tree->selectedItems(), QList<QTreeWidgetItem*>{cut});
    EXPECT_EQ(filer.ListedNames(), std::vector<std::string>{cut->text(0).toStdString() + ".c"});
}

TEST_F(Filerw, StartFolderOpensTheTreeDownToItAndSelectsIt) {
    std::filesystem::create_directories(dir.Path("src/deep"));
    dir.Write("src/deep/x.c", "int x;\r\n");
    ShowIn(dir.Dir() + "/src/deep/");
    QTreeWidgetItem* node = filer.FolderTreeView->currentItem();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(filer.FolderOf(node), dir.Dir() + "/src/deep/");
    EXPECT_TRUE(node->isSelected());
    for (QTreeWidgetItem* up = node->parent(); up; up = up->parent()) EXPECT_TRUE(up->isExpanded());
    EXPECT_EQ(filer.BrowserDir, dir.Dir() + "/src/deep/");
    EXPECT_EQ(filer.ListedNames(), std::vector<std::string>{"x.c"});
    EXPECT_EQ(filer.PathLabel->text().toStdString(), dir.Path("src/deep/x.c"));
    EXPECT_EQ(filer.PreviewText->toPlainText().toStdString(), "int x;\n");

    // A folder that is gone: the walk stops at the last one there.
    ShowIn(dir.Dir() + "/src/gone/");
    EXPECT_EQ(filer.FolderOf(filer.FolderTreeView->currentItem()), dir.Dir() + "/src/");
}

TEST_F(Filerw, AFolderChosenByKeyHandsTheKeysToItsFilesAndShowsItsName) {
    // Deep enough, and named long enough, to run past the narrow tree; the empty folder's
    // name is wider than the tree itself.
    const std::string longName = "a_long_folder_name";
    const std::string emptyName = "zz_empty_folder_whose_name_is_wider_than_the_tree";
    std::filesystem::create_directories(dir.Path("nest/" + longName));
    dir.Write("nest/" + longName + "/x.c", "");
    dir.Write("nest/" + longName + "/y.c", "");
    std::filesystem::create_directory(dir.Path("nest/" + emptyName));
    ShowIn(dir.Dir() + "/nest/");
    filer.activateWindow();
    QApplication::setActiveWindow(&filer);
    filer.FolderTreeView->setFocus();
    LetEventsRun();
    const auto key = [&](Qt::Key k) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &press);
        LetEventsRun();
    };

    key(Qt::Key_Down);  // the long-named folder, before "empty"
    QTreeWidgetItem* node = filer.FolderTreeView->currentItem();
    ASSERT_EQ(filer.FolderOf(node), dir.Dir() + "/nest/" + longName + "/");
    EXPECT_EQ(QApplication::focusWidget(), filer.FileListView);
    const auto nameLeft = [&] {
        return filer.FolderTreeView->visualItemRect(filer.FolderTreeView->currentItem()).left();
    };
    const int nameWidth = filer.FolderTreeView->fontMetrics().horizontalAdvance(node->text(0));
    EXPECT_GE(nameLeft(), 0);
    EXPECT_LE(nameLeft() + nameWidth, filer.FolderTreeView->viewport()->width());
    key(Qt::Key_Down);  // the next file, not the next folder
    EXPECT_EQ(filer.FolderTreeView->currentItem(), node);
    EXPECT_EQ(filer.FileListView->currentRow(), 1);
    filer.FolderTreeView->setFocus();
    key(Qt::Key_Return);  // back in the tree, Enter goes on to the files
    EXPECT_EQ(QApplication::focusWidget(), filer.FileListView);
    key(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), filer.FolderTreeView);

    // A folder without files leaves the keys in the tree, to go on walking it.
    key(Qt::Key_Down);
    EXPECT_EQ(filer.FolderOf(filer.FolderTreeView->currentItem()),
              dir.Dir() + "/nest/" + emptyName + "/");
    EXPECT_EQ(nameLeft(), 0);  // too wide for the tree: its start shows
    key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), filer.FolderTreeView);
    EXPECT_TRUE(filer.BrowserResultPaths.empty());
}

TEST_F(Filerw, APipeIsListedAndItsPreviewStaysEmpty) {
    ASSERT_EQ(::mkfifo(dir.Path("pipe").c_str(), 0600), 0);
    dir.Write("a.c", "int a;\r\n");
    ShowIn(dir.Dir() + "/");
    EXPECT_EQ(filer.ListedNames(), std::vector<std::string>{"a.c"});
    filer.ExtensionBoxes[torvic::kBoxAll]->click();
    ASSERT_EQ(filer.ListedNames(), (std::vector<std::string>{"pipe", "a.c"}));  // by extension
    EXPECT_EQ(filer.PreviewText->toPlainText().toStdString(), "");
    filer.FileListView->setCurrentCell(1, 0);
    EXPECT_EQ(filer.PreviewText->toPlainText().toStdString(), "int a;\n");
    filer.FileListView->setCurrentCell(0, 0);
    EXPECT_EQ(filer.PathLabel->text().toStdString(), dir.Path("pipe"));
    EXPECT_EQ(filer.PreviewText->toPlainText().toStdString(), "");
}

TEST_F(Filerw, ShiftJisNameReadsAsTextAndComesBackAsItsBytes) {
    const std::string sjis = dir.Write("\x95\x5C\x8E\xA6.c", "int x;\r\n");  // 表示.c
    ShowIn(dir.Dir() + "/");
    ASSERT_EQ(filer.ListedNames(), std::vector<std::string>{"\x95\x5C\x8E\xA6.c"});
    EXPECT_EQ(filer.FileListView->item(0, 0)->text().toStdString(), "表示.c");
    Choose({0});
    filer.OpenButton->click();
    EXPECT_EQ(filer.BrowserResultPaths, std::vector<std::string>{sjis});
}

}  // namespace

