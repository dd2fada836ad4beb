// Reading a source file into a document (type, line splitting, repair, analysis) and
// writing it back safely with its .bak backup.
#include "document/SourceFile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "document/BraceDepths.h"
#include "document/CommentStates.h"
#include "document/DiskChanges.h"
#include "document/DocumentView.h"
#include "document/LineTable.h"
#include "document/ShiftJis.h"
#include "document/SourceEncoding.h"
#include "document/Undo.h"
#include "platform/DialogService.h"
#include "platform/Encoding.h"
#include "platform/FileNames.h"
#include "platform/FileSystem.h"

namespace torvic {

namespace {

bool Contains(std::string_view s, std::string_view what) {
    return s.find(what) != std::string_view::npos;
}

// "Ends with" in the sense of the name table: the first occurrence is the name's end.
bool FirstOccurrenceEnds(std::string_view s, std::string_view what) {
    const size_t at = s.find(what);
    return at != std::string_view::npos && at + what.size() == s.size();
}

std::string LowerTrimmed(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    std::string out(s.substr(b, e - b));
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// Blanks every undisplayable spot of a line; true when something was replaced. Each spot is
// repaired, not only the first: a stray lead byte left later in the line would pair with
// the next byte typed after it into a character nobody typed.
bool RepairUndisplayable(std::string& line) {
    const std::vector<UndisplayableSpot> spots = UndisplayableSpots(line);
    for (const UndisplayableSpot& spot : spots) {
        line[spot.At] = ' ';
        if (spot.StrayLead && spot.At + 1 < line.size()) line[spot.At + 1] = ' ';
    }
    return !spots.empty();
}

// A byte that splitting only copies: no line break, NUL, end-of-file mark or lead byte. Looked
// up in a table, as splitting asks it of every byte of every file.
const std::array<bool, 256> kPlainLineBytes = [] {
    std::array<bool, 256> plain{};
    for (int b = 0; b < 256; ++b) {
        const auto c = static_cast<unsigned char>(b);
        plain[static_cast<size_t>(b)] =
            c != '\r' && c != '\n' && c != 0 && c != 0x1A && !IsLeadByte(c);
    }
    return plain;
}();
bool IsPlainLineByte(unsigned char b) { return kPlainLineBytes[b]; }

size_t CountByte(std::string_view bytes, char b) {
    size_t count = 0;
    for (size_t at = bytes.find(b); at != std::string_view::npos; at = bytes.find(b, at + 1))
        ++count;
    return count;
}

constexpr std::array<std::string_view, 8> kEquWords = {" equ ",  " EQU ",  "\tequ\t", "\tEQU\t",
                                                       "\tequ ", "\tEQU ", " equ\t",  " EQU\t"};

}  // namespace

std::vector<UndisplayableSpot> UndisplayableSpots(std::string_view line) {
    std::vector<UndisplayableSpot> spots;
    for (size_t i = 0; i < line.size();) {
        const auto b = static_cast<unsigned char>(line[i]);
        if (b >= 0x20 && b < 0x7F) {  // printable ASCII, by far the most bytes
            ++i;
            continue;
        }
        if ((b < 0x20 && b != '\t' && b != 0x0C) || b == 0x7F || b > 0xFC) {
            spots.push_back({i, false});
            ++i;
            continue;
        }
        if (IsLeadByte(b)) {
            if (i + 1 == line.size() || !IsTrailByte(static_cast<unsigned char>(line[i + 1])))
                spots.push_back({i, true});
            i += 2;
            continue;
        }
        ++i;
    }
    return spots;
}

int FileNameRuleType(std::string_view name) {
    if (Contains(name, ".asm") || Contains(name, ".mac") || Contains(name, ".lst")) return kTypeAsm;
    if (Contains(name, ".cpp") || Contains(name, ".hpp") || Contains(name, ".html") ||
        Contains(name, ".htm")) {
        return kTypeCpp;
    }
    if (Contains(name, ".cs")) return kTypeC;
    if (FirstOccurrenceEnds(name, ".as")) return kTypeAsm;
    if (FirstOccurrenceEnds(name, ".c")) return kTypeC;
    if (FirstOccurrenceEnds(name, ".h")) return kTypeHeader;
    if (FirstOccurrenceEnds(name, ".s")) return kTypeAsm;
    return -1;
}

int ClassifyFileName(std::string_view path) {
    const size_t slash = path.rfind('/');
    const std::string name =
        LowerTrimmed(slash == std::string_view::npos ? path : path.substr(slash + 1));
    const int type = FileNameRuleType(name);
    return type < 0 ? kTypeTxt : type;
}

const char* TypeLabel(int fileType) {
    switch (fileType) {
        case kTypeC:
            return "C";
        case kTypeAsm:
            return "ASM";
        case kTypeCpp:
            return "C++";
        default:
            return "TXT";
    }
}

SplitLinesResult SplitIntoLines(std::string_view bytes, std::vector<std::string>& lines,
                                int lastIndex, NulBytes nul, size_t blockSize) {
    SplitLinesResult result;
    int n = 0;
    bool afterLead = false;
    bool afterCr = false;
    bool lfBreak = false, otherBreak = false;
    // The breaks are counted first, so that the table is made at its size at once: growing it
    // would move every line read so far.
    size_t breaks = CountByte(bytes, '\n');
    if (breaks == 0) breaks = CountByte(bytes, '\r');
    lines.reserve(std::min(breaks, static_cast<size_t>(lastIndex) + 1) + 1 + kSpareLineSlots);
    if (lines.empty()) lines.emplace_back();
    lines[0].clear();
    for (size_t i = 0; i < bytes.size(); ++i) {
        auto b = static_cast<unsigned char>(bytes[i]);
        if (!afterLead && IsPlainLineByte(b)) {
            // A run of bytes that need no decision is taken whole.
            size_t end = i + 1;
            while (end < bytes.size() && IsPlainLineByte(static_cast<unsigned char>(bytes[end])))
                ++end;
            lines[static_cast<size_t>(n)].append(bytes.data() + i, end - i);
            afterCr = false;
            i = end - 1;
            continue;
        }
        if (b == 0) {
            if (nul == NulBytes::EndTheirBlock) {
                i = (i / blockSize + 1) * blockSize - 1;
                continue;
            }
            b = ' ';
            result.NulReplaced = true;
        }
        const bool wasAfterCr = afterCr;
        afterCr = false;
        const bool lineBreak = b == '\r' || b == '\n';
        if (afterLead && !lineBreak) {
            // The byte after a lead byte belongs to it, whatever it is; a line break is still
            // a line break, so a stray lead byte at a line's end never joins two lines.
            lines[static_cast<size_t>(n)].push_back(static_cast<char>(b));
            afterLead = false;
            continue;
        }
        afterLead = false;
        if (b == 0x1A || (b == '\n' && wasAfterCr)) continue;  // end-of-file mark; LF of CR LF
        if (lineBreak) {
            const size_t next =
                b == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n' ? i + 2 : i + 1;
            if (n == lastIndex && LineStartsAt(bytes, next)) {
                result.Full = true;
                break;
            }
            ++n;
            if (static_cast<size_t>(n) == lines.size()) lines.emplace_back();
            lines[static_cast<size_t>(n)].clear();
            afterCr = b == '\r';
            (afterCr ? otherBreak : lfBreak) = true;
            continue;
        }
        lines[static_cast<size_t>(n)].push_back(static_cast<char>(b));
        afterLead = IsLeadByte(b);
    }
    result.LastLine = n;
    result.LfBreaksOnly = lfBreak && !otherBreak;
    // The table holds what was read and its empty spare slots, without the slack its growth
    // left: an open document costs what it holds.
    const auto slots = static_cast<size_t>(n) + 1 + kSpareLineSlots;
    lines.resize(std::max(lines.size(), slots));
    for (size_t i = static_cast<size_t>(n) + 1; i < lines.size(); ++i) lines[i].clear();
    lines.resize(slots);
    lines.shrink_to_fit();
    return result;
}

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Typing into a UTF-8 file would put CP932 characters among UTF-8 ones, so it is never
// edited as it is: the user takes a CP932 copy of its text into the document (the file is
// replaced only by a save, which keeps the original as the backup) or reads it unchanged.
// `bytes` become the converted text when the user converts.
void ChooseHowUtf8IsOpened(DocumentState& doc, const std::string& path, std::string& bytes) {
    const std::string question =
        platform::ShownFileName(path) + "\nは UTF-8 で書かれています。\n\n" +
        "シフトJISに変換して開きますか？\n元のファイルは最初に保存するときに " +
        platform::ShownFileName(BackupName(path)) + " に残ります。\n\n" +
        "変換しないときは、そのまま読み取り専用で開きます。";
    if (!DialogsOf(doc).AskBetween(question, "ファイルオープン", "シフトJISに変換して開く",
                                   "読み取り専用で開く")) {
        doc.Origin = TextOrigin::Utf8ForReading;
        doc.ReadOnlyFile = true;
        return;
    }
    std::string_view text = bytes;
    if (text.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark)
        text.remove_prefix(kUtf8ByteOrderMark.size());
    int replaced = 0;
    bytes = platform::Utf8ToCp932(text, &replaced);
    doc.Origin = TextOrigin::ConvertedFromUtf8;
    if (replaced > 0) {
        DialogsOf(doc).ShowMessage("シフトJISにない文字 " + std::to_string(replaced) + " 個を ? にしました",
                                   "ファイルの読み込み");
    }
}

}  // namespace

bool ReadDocument(DocumentState& doc, const std::string& path) {
    const platform::FileAttributes attrs = platform::GetFileAttributes(path);
    if (!attrs.Exists || attrs.IsDirectory) return false;
    // A pipe or a device could block the editor for ever while it waits for bytes.
    // Several files can be chosen at once: the message names the one that failed, and why.
    auto refuse = [&](const std::string& reason) {
        DialogsOf(doc).ShowMessage("ファイルを開けません\n" + platform::ShownFileName(path) + "\n" + reason,
                                   "ファイルオープン");
        return false;
    };
    if (!attrs.IsRegular) return refuse("通常のファイルではありません");
    doc.ReadOnlyFile = attrs.ReadOnly;

    std::string bytes;
    bool moreAfterLimit = false;
    if (!platform::ReadFileHead(path, kMaxReadBlocks * kReadBlockSize, bytes, &moreAfterLimit))
        return refuse(std::strerror(errno));
    RememberVersionRead(doc, path, attrs);
    // Read again, the file is judged anew: another program may have converted it.
    doc.Origin = TextOrigin::Cp932;
    if (IsUtf8Source(bytes)) ChooseHowUtf8IsOpened(doc, path, bytes);
    FillDocument(doc, bytes, moreAfterLimit);
    // The converted text is not what the file holds until it is saved.
    if (doc.Origin == TextOrigin::ConvertedFromUtf8) {
        doc.Modified = true;
        MarkTextUnsaved(doc);
    } else {
        MarkTextSaved(doc);
    }
    return true;
}

namespace {

// A long document shows a notice while it is scanned and analysed.
bool ShowsBusyNotice(const DocumentState& doc) {
    return doc.LastLine > kBusyNoticeLines && doc.View;
}

}  // namespace

void FillDocument(DocumentState& doc, std::string_view bytes, bool moreAfterLimit) {
    const SplitLinesResult split =
        SplitIntoLines(bytes, doc.Lines, kMaxFileLines - 1, NulBytes::BecomeSpaces, kReadBlockSize);
    bool replaced = split.NulReplaced;
    if (split.Full || moreAfterLimit) {
        doc.Truncated = true;
        doc.CutAtSize = !split.Full;
    }
    // The per-line arrays start afresh at the table's size; the scans below fill them.
    auto fresh = [&doc](auto& perLine) {
        perLine.assign(doc.Lines.size(), 0);
        perLine.shrink_to_fit();
    };
    fresh(doc.LineCommentState);
    fresh(doc.LineChanged);
    fresh(doc.LineNestDepth);
    SetLastLine(doc, split.LastLine);
    // Rewriting every line end of a file kept in version control would put each line in its
    // history; a file of LF breaks keeps them.
    if (split.LfBreaksOnly && !doc.KeepsLfBreaks) doc.NewlineModeOfSetting = doc.NewlineMode;
    // Read again with other breaks, the file is one of those that follow the setting.
    if (!split.LfBreaksOnly && doc.KeepsLfBreaks) doc.NewlineMode = doc.NewlineModeOfSetting;
    doc.KeepsLfBreaks = split.LfBreaksOnly;
    if (doc.KeepsLfBreaks) doc.NewlineMode = kNewlineLf;

    for (int i = 0; i <= doc.LastLine; ++i) {
        std::string& line = doc.Lines[static_cast<size_t>(i)];
        if (doc.FileType == kTypeHeader) {
            if (Contains(line, "class")) doc.FileType = kTypeCpp;
            // Every one of the words holds "equ" or "EQU".
            const bool equ = Contains(line, "equ") || Contains(line, "EQU");
            for (size_t w = 0; equ && w < kEquWords.size(); ++w) {
                if (Contains(line, kEquWords[w])) {
                    doc.FileType = kTypeAsm;
                    break;
                }
            }
        }
        if (RepairUndisplayable(line)) replaced = true;
    }
    if (doc.FileType == kTypeHeader) doc.FileType = kTypeC;
    // The note tells why typing into the document does nothing.
    if (doc.View) doc.View->SetTypeLabel(StatusTypeLabel(doc));

    // The bytes of a UTF-8 text kept for reading are not CP932: only their display is
    // repaired, and that is no news. Many files open at once: the message names its own.
    if (replaced && TakesEdits(doc)) {
        DialogsOf(doc).ShowMessage(
            platform::ShownFileName(doc.FilePath) + "\n表示できないコードを空白にしました",
            "ファイルの読み込み");
    }

    if (ShowsBusyNotice(doc)) doc.View->ShowBusyNotice(doc.FilePath, TypeLabel(doc.FileType));
    doc.NeedsRescan = true;
    RescanComments(doc, 0, doc.LastLine);
    ComputeNestDepth(doc, 0, doc.LastLine);
    if (doc.View) doc.View->LetPendingEventsRun();
}

void FinishLoading(DocumentState& doc) {
    if (ShowsBusyNotice(doc)) doc.View->HideBusyNotice();
    if (doc.Truncated) {
        DialogsOf(doc).ShowError("バッファーオーバーフローしました\n" +
                                 platform::ShownFileName(doc.FilePath) + "\n" + CutReason(doc));
    }
}

std::string StatusTypeLabel(const DocumentState& doc) {
    return std::string(TypeLabel(doc.FileType)) + (TakesEdits(doc) ? "" : "  UTF-8 読み取り専用");
}

std::string CutReason(const DocumentState& doc) {
    if (doc.CutAtSize) {
        const std::string limit = std::to_string(kMaxReadBlocks * kReadBlockSize);
        return limit + " バイトを超えるファイルの先頭 " + limit + " バイトだけを読み込んでいます";
    }
    const std::string limit = std::to_string(kMaxFileLines);
    return limit + " 行を超えるファイルの先頭 " + limit + " 行だけを読み込んでいます";
}

std::string DocumentBytes(const DocumentState& doc) {
    const std::string_view terminator = LineTerminator(doc.NewlineMode);
    size_t size = 0;
    for (int i = 0; i <= doc.LastLine; ++i) size += doc.Lines[static_cast<size_t>(i)].size() + 2;
    std::string out;
    out.reserve(size);
    for (int i = 0; i <= doc.LastLine; ++i) {
        out += doc.Lines[static_cast<size_t>(i)];
        if (i < doc.LastLine) out += terminator;
    }
    return out;
}

std::string BackupName(std::string_view path) {
    // The whole name is kept: x.c and x.h in one folder each have a backup of their own.
    return std::string(path) + ".bak";
}

namespace {

// The backup is the old file with its line ends made CR LF.
std::string BackupBytes(const std::string& old) {
    std::string out;
    out.reserve(old.size() + old.size() / 32);
    for (size_t i = 0; i < old.size(); ++i) {
        if (old[i] == '\n' && (i == 0 || old[i - 1] != '\r')) out += '\r';
        out += old[i];
    }
    return out;
}

// Writes the backup of `source` to a finished temporary file beside its backup name; empty
// when no backup can or should be made (the backup name would be the file itself). An
// `exact` backup is the old file byte for byte.
std::string PrepareBackup(const std::string& source, const std::string& backupPath, bool exact) {
    if (backupPath == source ||
        platform::ResolveWriteTarget(backupPath) == platform::ResolveWriteTarget(source)) {
        return {};
    }
    std::string old;
    if (!platform::ReadFileHead(source, std::string::npos, old)) return {};
    std::string temp, reason;
    // The backup is read as the file was: it belongs to the file's owner and group, and no
    // one may read it who could not read the file.
    if (!platform::WriteTempBeside(backupPath, exact ? old : BackupBytes(old), temp, reason,
                                   nullptr, platform::TempOwner::LikeTargetIfAllowed, &source))
        return {};
    return temp;
}

// Tells why the document's file was not written, in the one form every refused save takes.
bool RefuseSave(DocumentState& doc, const std::string& reason) {
    DialogsOf(doc).ShowError("保存できません\n" + platform::ShownFileName(doc.FilePath) + "\n" +
                             reason);
    return false;
}

}  // namespace

bool SaveDocument(DocumentState& doc, bool makeBackup) {
    if (!doc.Modified) return true;
    // Under any name: its text is UTF-8, and whatever was typed into it is CP932.
    if (doc.Origin == TextOrigin::Utf8ForReading)
        return RefuseSave(doc, "UTF-8 のファイルを読み取り専用で開いています");
    // Written over its file, the head would lose the rest of it.
    if (doc.Truncated) return RefuseSave(doc, CutReason(doc));
    // The flag tells how the file was when it was read; the user may have made it writable
    // since, or another program read-only. The file as it is now decides, and a refusal says why.
    if (doc.ReadOnlyFile) {
        const platform::FileAttributes now =
            platform::GetFileAttributes(platform::ResolveWriteTarget(doc.FilePath));
        if (now.Exists && now.ReadOnly) return RefuseSave(doc, std::strerror(now.WriteRefusal));
        doc.ReadOnlyFile = false;
    }
    // A folder in the file's place is refused before any question about it.
    if (platform::GetFileAttributes(platform::ResolveWriteTarget(doc.FilePath)).IsDirectory)
        return RefuseSave(doc, std::strerror(EISDIR));
    if (!ConfirmSaveOverDiskChange(doc)) return false;
    // The new text goes to a temporary file that replaces the old one only once it is
    // completely on the disk; until then the old file and its backup stay as they were.
    // A file with other names, one in a folder that takes no new files, or one whose owner
    // or group the saver cannot give a new file, is rewritten through its own inode instead:
    // a rename would cut its other names off, cannot be done at all, or would hand the file
    // to the saver.
    const std::string target = platform::ResolveWriteTarget(doc.FilePath);
    const std::string bytes = DocumentBytes(doc);
    std::string temp, reason;
    auto fail = [&]() { return RefuseSave(doc, reason); };
    const platform::FileAttributes attrs = platform::GetFileAttributes(target);
    if (attrs.IsDirectory) {
        reason = std::strerror(EISDIR);
        return fail();
    }
    bool inPlace = attrs.Exists && attrs.Links > 1;
    if (!inPlace) {
        int error = 0;
        if (!platform::WriteTempBeside(target, bytes, temp, reason, &error,
                                       platform::TempOwner::LikeTarget)) {
            const bool refused = error == EACCES || error == EPERM;
            if (!refused || !attrs.Exists) return fail();
            inPlace = true;
        }
    }
    // The backup is made beside the file when the folder takes it; where it does not, there
    // is none.
    const std::string backupPath = BackupName(doc.FilePath);
    std::string backupTemp;
    // The first save of a converted UTF-8 file keeps the original as it was, line ends and all.
    // (A file another program removed meanwhile has no original left to keep.)
    const bool keepOriginal =
        makeBackup && doc.Origin == TextOrigin::ConvertedFromUtf8 && attrs.Exists;
    if (makeBackup) backupTemp = PrepareBackup(target, backupPath, keepOriginal);
    if (keepOriginal) {
        // The user converted on the word that the backup keeps the original: the backup is
        // in place before the file is replaced, or the file is not replaced.
        // A backup renamed into place whose folder did not sync is there: the file's own
        // commit below syncs the same folder again.
        std::string backupReason;
        bool backupPlaced = false;
        if (backupTemp.empty() ||
            (!platform::CommitTemp(backupTemp, backupPath, backupReason, &backupPlaced) &&
             !backupPlaced)) {
            if (!inPlace) platform::DiscardTemp(temp);
            reason = "元のファイルを " + platform::ShownFileName(backupPath) + " に残せません";
            if (!backupReason.empty()) reason += ": " + backupReason;
            return fail();
        }
        backupTemp.clear();
    }
    bool replaced = false;
    const bool written = inPlace ? platform::WriteInPlace(target, bytes, reason)
                                 : platform::CommitTemp(temp, target, reason, &replaced);
    if (!written && !replaced) {
        platform::DiscardTemp(backupTemp);
        // A rewrite that failed only once the text was all in the file (at its close) leaves
        // the document's text there: that version is the document's own, not another
        // program's change to ask about at the next save.
        std::string now;
        if (inPlace && platform::ReadFileHead(target, bytes.size() + 1, now) && now == bytes)
            RememberVersionSaved(doc);
        return fail();
    }
    std::string backupReason;
    if (!backupTemp.empty()) platform::CommitTemp(backupTemp, backupPath, backupReason);
    // The file holds the document's text now, whatever its folder's sync said, and a
    // converted file's original is in its backup: a later save must not replace that.
    RememberVersionSaved(doc);
    if (doc.Origin == TextOrigin::ConvertedFromUtf8) doc.Origin = TextOrigin::Cp932;
    if (!written) {
        // The new name is not yet sure to outlive a crash: the document stays modified, so
        // that the close question still asks and the next save tries again.
        const std::string notDurable =
            " に書き込みましたが、フォルダーをディスクに反映できません。"
            "もう一度保存してください。\n";
        DialogsOf(doc).ShowError(platform::ShownFileName(doc.FilePath) + notDurable + reason);
        return false;
    }

    std::fill(doc.LineChanged.begin(), doc.LineChanged.begin() + doc.LastLine + 1, 0);
    doc.Modified = false;
    MarkTextSaved(doc);
    if (doc.View) doc.View->RepaintText();
    return true;
}

}  // namespace torvic
