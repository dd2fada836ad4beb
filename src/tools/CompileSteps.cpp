// The window-free steps of a compile run.
#include "tools/CompileSteps.h"

#include "document/OpenDocuments.h"
#include "document/DocumentState.h"
#include "platform/DialogService.h"
#include "platform/FileNames.h"
#include "platform/FileSystem.h"
#include "tools/CommentFilter.h"

namespace torvic {

std::string ToolPath(std::string_view typed, std::string_view workDir) {
    if (typed.empty() || typed.front() == '/') return std::string(typed);
    return std::string(workDir) + std::string(typed);
}

std::string DirectoryPart(std::string_view path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return {};
    return std::string(path.substr(0, slash + 1));
}

bool NamesExistingFile(const std::string& path) {
    if (path.empty()) return false;
    const platform::FileAttributes a = platform::GetFileAttributes(path);
    return a.Exists && !a.IsDirectory;
}

namespace {

// Why filter 1 may write no copy of document `k`, or empty when it may (or has none to
// write). A copy written over a file open in a window would put text the window does not
// show under its name, and the window's next save would put the old text back; a document
// read as UTF-8 shows text the compiler would not get.
std::string CopyRefusal(OpenDocuments& documents, int k) {
    const DocumentState& doc = documents.At(k);
    const std::string output = FilterOutputPath(doc.FilePath);
    if (output.empty()) return {};
    const std::string refused = "コメントを変換できません\n";
    if (doc.Origin == TextOrigin::Utf8ForReading) {
        return refused + platform::ShownFileName(doc.FilePath) +
               "\nUTF-8 のファイルを読み取り専用で開いています";
    }
    for (int w = 0; w < documents.Count(); ++w) {
        const std::string& open = documents.At(w).FilePath;
        if (output == open || platform::SameFileOnDisk(output, open)) {
            return refused + platform::ShownFileName(output) + "\nウィンドウで開いています: " +
                   platform::ShownFileName(open);
        }
    }
    return {};
}

}  // namespace

bool FilterOpenDocuments(OpenDocuments& documents, bool strip, platform::DialogService& dialogs) {
    // Checked for every document before any copy is written: a refused run changes nothing.
    bool refused = false;
    for (int k = 0; k < documents.Count(); ++k) {
        if (const std::string why = CopyRefusal(documents, k); !why.empty()) {
            dialogs.ShowError(why);
            refused = true;
        }
    }
    if (refused) return false;
    bool whole = true;
    for (int k = 0; k < documents.Count(); ++k) {
        const DocumentState& doc = documents.At(k);
        std::string output, reason;
        switch (FilterDocumentComments(doc, strip, output, reason)) {
            case FilterResult::Failed:
                dialogs.ShowError("保存できません\n" + platform::ShownFileName(output) + "\n" +
                                  reason);
                break;
            case FilterResult::Cut:
                dialogs.ShowError("バッファーオーバーフローしました\n" +
                                  platform::ShownFileName(doc.FilePath));
                whole = false;
                break;
            case FilterResult::NotConverted:
            case FilterResult::Written:
                break;
        }
    }
    return whole;
}

std::string CannotRunMessage(const std::string& path, const std::string& reason) {
    return "実行できません\n" + platform::ShownFileName(path) + "\n" + reason;
}

}  // namespace torvic
