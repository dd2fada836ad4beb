// The editor settings dialog "Torvi C 設定" (kanji check, number highlight, line ends).
#pragma once

#include <QDialog>

#include "platform/DialogService.h"

class QCheckBox;
class QRadioButton;
class QPushButton;
class QGroupBox;

namespace torvic {

class EditorSettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit EditorSettingsDialog(QWidget* parent = nullptr);

    // Shows the options (the open-dialog box keeps its own state) and takes what the boxes
    // show when the dialog closes: there is no cancel.
    void ShowOptions(const platform::EditorOptions& options);
    platform::EditorOptions Options() const;

    QCheckBox* opendialog = nullptr;
    QCheckBox* Kanji = nullptr;
    QCheckBox* Desit = nullptr;
    QGroupBox* delim = nullptr;
    QRadioButton* delimCrLf = nullptr;
    QRadioButton* delimCr = nullptr;
    QRadioButton* delimLf = nullptr;
    QPushButton* CloseButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace torvic
