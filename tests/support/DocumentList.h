// Open documents for tests: documents in activation order, activation and saving recorded.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "document/OpenDocuments.h"
#include "document/DocumentState.h"

namespace testsupport {

class DocumentList : public torvic::OpenDocuments {
public:
    // Adds a document after the others (it is the least recently active).
    torvic::DocumentState& Add(const std::string& path) {
        docs_.push_back(std::make_unique<torvic::DocumentState>());
        docs_.back()->FilePath = path;
        return *docs_.back();
    }
    int Count() const override { return static_cast<int>(docs_.size()); }
    torvic::DocumentState& At(int index) override { return *docs_[static_cast<size_t>(index)]; }
    void Activate(int index) override {
        Activated.push_back(docs_[static_cast<size_t>(index)]->FilePath);
        std::rotate(docs_.begin(), docs_.begin() + index, docs_.begin() + index + 1);
    }
    bool Save(torvic::DocumentState& doc) override {
        Saved.push_back(doc.FilePath);
        return true;
    }

    std::vector<std::string> Activated;
    std::vector<std::string> Saved;

private:
    std::vector<std::unique_ptr<torvic::DocumentState>> docs_;
};

}  // namespace testsupport
