// The file-open browser on a folder of 5,000 files: reading it into the sorted list, in the
// core alone, through the window's list view, and at every opening of the window.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QTableWidget>
#include <filesystem>
#include <fstream>
#include <string>

#include "browser/FileSort.h"
#include "windows/FileOpenBrowser.h"
#include "browser/FolderListing.h"
#include "platform/DialogService.h"

namespace {

constexpr int kFiles = 5000;

// A folder of 5,000 C sources and headers, made once.
// A folder of kFiles files, made once and removed when the program ends.
struct TempFolder {
    TempFolder() {
        std::string tmpl =
            (std::filesystem::temp_directory_path() / "torvic-bench-XXXXXX").string();
        const std::string made = ::mkdtemp(tmpl.data());
        for (int i = 0; i < kFiles; ++i) {
            std::ofstream(made + "/file" + std::to_string(i) + (i % 3 ? ".c" : ".h"))
                << std::string(static_cast<size_t>(i % 97) * 40, 'x');
        }
        path = made + "/";
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
    std::string path;
};

const std::string& BigFolder() {
    static const TempFolder folder;
    return folder.path;
}

// The user answers OK to every question of the listing.
class AlwaysOk : public platform::DialogService {
public:
    void ShowError(const std::string&) override {}
    void ShowMessage(const std::string&, const std::string&) override {}
    bool AskOkCancel(const std::string&, const std::string&) override { return true; }
};

void BM_ListFolder5000ToSortedEntries(benchmark::State& state) {
    const std::string& dir = BigFolder();
    torvic::SortState sort;
    sort.SortKey = torvic::kSortName;
    for (auto _ : state) {
        torvic::FolderListing l =
            torvic::ListFolder(dir, torvic::ExtensionFilter{}, [](int) { return true; });
        torvic::SortEntries(l.Files, sort);
        benchmark::DoNotOptimize(l.Files.data());
    }
}
BENCHMARK(BM_ListFolder5000ToSortedEntries)->Unit(benchmark::kMillisecond);

// What the user waits for after a click on a filter box: the folder read, sorted and shown.
void BM_Filerw5000FilesIntoTheListView(benchmark::State& state) {
    AlwaysOk dialogs;
    torvic::FileOpenBrowser filer(dialogs);
    filer.BrowserStartDir = BigFolder();
    filer.OpenStartDir();
    for (auto _ : state) {
        filer.ExtensionBoxClick(torvic::kBoxC);
        benchmark::DoNotOptimize(filer.FileListView->rowCount());
    }
    if (filer.FileListView->rowCount() != kFiles) state.SkipWithError("not every file was listed");
}
BENCHMARK(BM_Filerw5000FilesIntoTheListView)->Unit(benchmark::kMillisecond);

// What every opening of the window costs: the way down the tree and the folder read again.
void BM_Filerw5000FilesReopened(benchmark::State& state) {
    AlwaysOk dialogs;
    torvic::FileOpenBrowser filer(dialogs);
    filer.BrowserStartDir = BigFolder();
    for (auto _ : state) {
        filer.OpenStartDir();
        benchmark::DoNotOptimize(filer.FileListView->rowCount());
    }
    if (filer.FileListView->rowCount() != kFiles) state.SkipWithError("not every file was listed");
}
BENCHMARK(BM_Filerw5000FilesReopened)->Unit(benchmark::kMillisecond);

}  // namespace
