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

bool FilterOpenDocuments(OpenDocuments& documents, bool strip, platform::DialogService& dialogs) {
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
