// The form of a settings window: a row a value, its caption on a label beside the value's
// box (the label's access key moves to the box) or on the value's own check box, and OK
// and Cancel under the rows. The captions take access keys of their own in row order; Tab
// goes through the rows in that order, then to the buttons.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QDialog;
class QLineEdit;
class QPushButton;
class QWidget;

namespace telvane {

class SettingsForm {
public:
    struct ButtonStyle {
        bool accessKeys;    // after the captions'; without, OK and Cancel answer Enter and Esc alone
        bool desktopIcons;  // the desktop's OK and Cancel pictures, where it shows them
    };
    struct Buttons {
        QPushButton* ok;      // "Command1", the default button
        QPushButton* cancel;  // "Command2"
    };

    explicit SettingsForm(QDialog& window);

    // Each adds the next row; `name` is its field's object name.
    QLineEdit* AddTextBox(const std::string& caption, const char* name, const std::string& text);
    QCheckBox* AddCheckBox(const std::string& caption, const char* name, bool checked);
    QComboBox* AddChoice(const std::string& caption, const char* name, std::initializer_list<std::string> items,
                         int chosen);

    // Lays out the rows added, with OK and Cancel under them, as the window's layout.
    Buttons Finish(const std::string& ok, const std::string& cancel, ButtonStyle style);

private:
    void AddRow(const std::string& caption, const char* name, QWidget* field);

    struct Row {
        std::string caption;
        QWidget* field;
    };
    QDialog& window_;
    std::vector<Row> rows_;
};

}  // namespace telvane
