// The open document windows as the analysis sees them: in activation order, most recently
// active first. A window is known by its caption, which is its document's FilePath. The main
// window implements it; tests use a double.
#pragma once

namespace torvic {

struct DocumentState;

class OpenDocuments {
public:
    virtual ~OpenDocuments() = default;

    virtual int Count() const = 0;
    // Index 0 is the active document window.
    virtual DocumentState& At(int index) = 0;
    // Gives the window the focus; it becomes index 0.
    virtual void Activate(int index) = 0;
    // The save operation of the document commands; false when the document was not saved.
    virtual bool Save(DocumentState& doc) = 0;
};

}  // namespace torvic
