#include "screen/ui/IntroPortDialog.h"

namespace telvane {

IntroPortDialog::IntroPortDialog(const LanguageTexts& texts, const std::string& connectionPort,
                                 QWidget* mainWindow)
    : IntroDialog(texts, texts.TitleServerData, 3975, 1110, mainWindow) {
    setObjectName(QStringLiteral("Intro_Port"));
    AddLabel("Label2", texts.LabelPort, {840, 240, 615, 255});
    portBox_ = AddTextBox("Text2", connectionPort, {840, 480, 615, 285}, Qt::AlignCenter);
    AddOkButton({2280, 240, 1215, 615});
    CentreOnMainWindow();
}

void IntroPortDialog::OnOk() { AcceptPort(*portBox_); }

}  // namespace telvane
