// `torvic --print-pdf OUT.pdf FILE`: a source file printed as the Print command prints it, to
// a PDF file, without a window.
#pragma once

#include <string>

namespace torvic {

// Prints the file at `path` (its caption, the header of every page) to `pdf`. Returns the
// exit status: 0, or 1 after a message on the standard error stream when the file cannot
// be read, when `pdf` is that file or an existing file that is not a PDF (nothing is written
// then), when the PDF file cannot be written (an old one is left as it was), or when the file
// has more lines than are read (the lines read are printed).
int PrintFileToPdf(const std::string& pdf, const std::string& path);

}  // namespace torvic
