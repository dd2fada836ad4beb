// The window-free steps of a compile run.
#include "tools/CompileSteps.h"

#include "analysis/OpenDocuments.h"
#include "document/DocumentState.h"
#include "platform/DialogService.h"
#include "platform/FileSystem.h"
#include "tools/CommentFilter.h"

namespace torvic {

std::string DirectoryPart(std::string_view path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return std::string(path.substr(0, 1));
    return std::string(path.substr(0, slash + 1));
}

bool NamesExistingFile(const std::string& path) {
    if (path.empty()) return false;
    const platform::FileAttributes a = platform::GetFileAttributes(path);
    return a.Exists && !a.IsDirectory;
}

void FilterOpenDocuments(OpenDocuments& documents, bool strip, platform::DialogService& dialogs) {
    for (int k = 0; k < documents.Count(); ++k) {
        std::string output, reason;
        if (FilterDocumentComments(documents.At(k), strip, output, reason) == FilterResult::Failed)
            dialogs.ShowError("保存できません\n" + output + "\n" + reason);
    }
}

std::string CannotRunMessage(const std::string& path, const std::string& reason) {
    return "実行できません\n" + path + "\n" + reason;
}

}  // namespace torvic
