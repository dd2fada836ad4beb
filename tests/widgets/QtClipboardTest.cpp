// The desktop clipboard in a real document window: a cut offers Unicode text with CR LF and
// the exact bytes, a paste prefers the bytes and converts another program's text.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>

#include "platform/QtClipboard.h"
#include "support/FrameFixture.h"

namespace {

using testsupport::FrameFixture;
using torvic::DocumentWindow;

using DesktopClipboard = FrameFixture;

// 0x85 0x40 and a lone 0x80 have no Unicode form; 日本 has.
const std::string kOdd = "a\x85\x40\x80\x93\xfa\x96\x7b";

void SelectCaretLine(DocumentWindow* d) {
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::ShiftModifier);
    QCoreApplication::sendEvent(d->TextPane, &down);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Down, Qt::ShiftModifier);
    QCoreApplication::sendEvent(d->TextPane, &up);
}

TEST_F(DesktopClipboard, CutAndPasteKeepEveryByteAndOfferUnicodeText) {
    DocumentWindow* d = Open(dir.Write("a.c", kOdd + "\r\nint b;\r\n"));
    SelectCaretLine(d);
    d->Cut1Click();
    EXPECT_EQ(d->Doc().Lines[0], "int b;");
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(), QStringLiteral("a\uFFFD\uFFFD日本\r\n"));
    EXPECT_EQ(data->data(QString::fromLatin1(platform::kCp932MimeType)).toStdString(),
              kOdd + "\r\n");
    d->Paste1Click();
    EXPECT_EQ(d->Doc().Lines[0], kOdd);
    EXPECT_EQ(d->Doc().Lines[1], "int b;");
}

TEST_F(DesktopClipboard, AnotherProgramsTextIsConverted) {
    DocumentWindow* d = Open(dir.Write("a.c", "x\r\n"));
    QGuiApplication::clipboard()->setText(QStringLiteral("漢字\nz"));
    EXPECT_FALSE(platform::DesktopClipboard().Cp932Bytes().has_value());
    d->Paste1Click();
    EXPECT_EQ(d->Doc().Lines[0], "\x8a\xbf\x8e\x9a");
    EXPECT_EQ(d->Doc().Lines[1], "zx");
}

}  // namespace
