// The document windows' icons: c.ico for C sources, h.ico for headers, the blank default for
// other files, read from the program's share directory as an installed editor finds them.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <filesystem>

#include "support/FrameFixture.h"

namespace {

using testsupport::FrameFixture;

using DocumentIcons = FrameFixture;

QImage IconImage(const QIcon& icon) {
    return icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST_F(DocumentIcons, CAndHeaderWindowsShowTheirIconsFromTheShareDirectory) {
    // PREFIX/bin is the program's folder; the icons are only in PREFIX/share/torvic.
    std::filesystem::create_directories(dir.Path("bin"));
    std::filesystem::create_directories(dir.Path("share/torvic"));
    for (const char* name : {"c.ico", "h.ico"}) {
        std::filesystem::copy_file(std::string(TORVIC_ICON_DIR) + "/" + name,
                                   dir.Path("share/torvic/") + name);
    }
    form->AppDir = dir.Path("bin/");

    const QImage c = IconImage(QIcon(QString::fromStdString(dir.Path("share/torvic/c.ico"))));
    const QImage h = IconImage(QIcon(QString::fromStdString(dir.Path("share/torvic/h.ico"))));
    ASSERT_FALSE(c.isNull()) << "c.ico is no icon Qt can read";
    ASSERT_FALSE(h.isNull());
    EXPECT_NE(c, h);

    EXPECT_EQ(
        IconImage(Open(dir.Write("main.c", "int main(void) { return 0; }\r\n"))->windowIcon()), c);
    EXPECT_EQ(IconImage(Open(dir.Write("main.h", "int f(void);\r\n"))->windowIcon()), h);
    const QImage plain = IconImage(Open(dir.Write("notes.txt", "text\r\n"))->windowIcon());
    EXPECT_NE(plain, c);
    EXPECT_NE(plain, h);
    EXPECT_EQ(qAlpha(plain.pixel(16, 16)), 0);
}

}  // namespace
