// The names of documents: the open-text forms ("l=", "+"), new-document names, folders,
// tab texts and the type after Save As.
#include "app/DocumentNames.h"

#include <charconv>

#include "document/DocumentState.h"
#include "document/SourceFile.h"

namespace torvic {

OpenRequest ParseOpenText(std::string_view t) {
    OpenRequest r;
    // The forms are looked for in lower case ("L=15" too); the parts are taken from t.
    std::string lower(t);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    const size_t l = lower.find("l=");
    const size_t k = lower.find("k=");
    if (l != std::string_view::npos) {
        r.HasLineForm = true;
        r.FileName = std::string(t.substr(0, std::min(l, k)));
        const size_t end = (k != std::string_view::npos && k > l) ? k : t.size();
        r.LineText = std::string(t.substr(l + 2, end - l - 2));
        // The name stands before the first of "l=" and "k="; blanks between belong to neither.
        while (!r.FileName.empty() && r.FileName.back() == ' ') r.FileName.pop_back();
        while (!r.LineText.empty() && r.LineText.back() == ' ') r.LineText.pop_back();
        return r;
    }
    // "+" form: scanning from the end, a "+" met before any "." and with a "." before it.
    for (size_t i = t.size(); i-- > 0;) {
        if (t[i] == '.') break;
        if (t[i] == '+' && t.substr(0, i).find('.') != std::string_view::npos) {
            r.HasLineForm = true;
            r.FileName = std::string(t.substr(0, i));
            r.LineText = std::string(t.substr(i + 1));
            return r;
        }
    }
    r.FileName = std::string(t);
    return r;
}

bool ParseLineNumber(std::string_view text, int& number) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty()) return false;
    int n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    number = n;
    return true;
}

std::string NewDocumentName(const std::string& openPath,
                            const std::function<bool(const std::string&)>& taken) {
    for (int n = 1;; ++n) {
        std::string name = openPath + "NONAME" + std::to_string(n) + ".c";
        if (!taken(name)) return name;
    }
}

std::string FolderOfChosenFile(std::string_view path) {
    const size_t slash = path.rfind('/');
    if (slash != std::string_view::npos && slash >= 1)
        return std::string(path.substr(0, slash + 1));
    if (slash == 0) return "/";
    return {};
}

std::string FileDirOf(std::string_view path, const std::string& openPath) {
    const size_t slash = path.rfind('/');
    if (slash != std::string_view::npos && slash >= 1)
        return std::string(path.substr(0, slash + 1));
    return openPath;
}

bool SameFileName(std::string_view a, std::string_view b) { return a == b; }

std::string TabTextOf(std::string_view caption) {
    const size_t slash = caption.rfind('/');
    return std::string(slash == std::string_view::npos ? caption : caption.substr(slash + 1));
}

int TypeAfterSaveAs(std::string_view typedName, int currentType) {
    const size_t slash = typedName.rfind('/');
    const int type =
        FileNameRuleType(slash == std::string_view::npos ? typedName : typedName.substr(slash + 1));
    if (type < 0) return currentType;
    if (type == kTypeHeader)
        return (currentType == kTypeC || currentType == kTypeCpp) ? currentType : kTypeC;
    return type;
}

}  // namespace torvic
