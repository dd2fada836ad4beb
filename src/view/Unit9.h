// The notice window: two lines shown while the editor works ("チェック", "再構築").
#pragma once

#include <QDialog>
#include <string>

class QLabel;

namespace torvic {

class TForm9 : public QDialog {
    Q_OBJECT
public:
    explicit TForm9(QWidget* parent = nullptr);

    // Shows the notice without making it modal.
    void ShowNotice(const std::string& caption, const std::string& text1, const std::string& text2);

    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
};

}  // namespace torvic
