#include "screens/display_dialog.h"

#include "toolkit/screen_scale.h"
#include "toolkit/text_label.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>

namespace kordevan {

std::string displayMessage(DisplayRequest request, int code)
{
    const bool restore = request == DisplayRequest::Restore;
    const bool small = request == DisplayRequest::To800x600;
    switch (code) {
    case DISP_CHANGE_SUCCESSFUL:
        return restore ? "Operacja przebiegła pomyślnie" : "";
    case DISP_CHANGE_RESTART:
        return request == DisplayRequest::To1024x768 ? "Aby zmiany odniosły skutek należy zrestartować system"
                                                     : "Aby zmiany odniosły skutek należy zrestartować systi";
    case DISP_CHANGE_FAILED:
        return "Błąd podczas ustawiania trybu";
    case DISP_CHANGE_BADMODE:
        return "Ten tryb nie jest obsługiwany";
    case DISP_CHANGE_NOTUPDATED:
        return restore ? "Rejestr nie został zaktualizowany" : small ? "" : "Nieznany kod wyniku";
    case DISP_CHANGE_BADFLAGS:
        return restore ? "Błędne pole dmFields" : small ? "" : "Nieznany kod wyniku";
    default:
        return "Nieznany kod wyniku";
    }
}

DisplayDialog::DisplayDialog(Settings& settings, GamePorts& ports)
    : Screen(ScreenId::TForm4), settings_(settings), ports_(ports)
{
    setWindowTitle(QStringLiteral("Rozdzielczosc"));
    setFixedDesignSize({390, 225});
    fillBackground(Qt::black);

    LabelFont title;
    title.pixelSize = 16;
    title.underline = true;
    addLabel(this, "Label1", QStringLiteral("Prosze wybrac rozdzielczosc:"), {8, 8}, title, Qt::blue);

    auto makeRadio = [this](const char* name, const QString& caption, int top) {
        auto* radio = new QRadioButton(caption, this);
        radio->setObjectName(name);
        // A fixed size that holds either caption: measuring the text here
        // would make the default font's engine before the title is up.
        setDesignGeometry(radio, {32, top, 350, 20});
        QPalette p = radio->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        p.setColor(QPalette::ButtonText, Qt::white);
        radio->setPalette(p);
        return radio;
    };
    radio1_ = makeRadio("RadioButton1", QStringLiteral("1024   768  Opcja zalecana. "), 72);
    radio2_ = makeRadio("RadioButton2", QStringLiteral("800   600  Tryb nisko rozdzielczy. - nie zalecane"), 112);
    auto* group = new QButtonGroup(this);
    group->addButton(radio1_);
    group->addButton(radio2_);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName("BitBtn1");
    setDesignGeometry(ok, {296, 168, 75, 25});
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn1Click(); }); });

    for (auto [name, handler] : {std::pair{"Button1", &DisplayDialog::Button1Click}, std::pair{"Button2", &DisplayDialog::Button2Click}}) {
        auto* hidden = new QPushButton(this);
        hidden->setObjectName(name);
        hidden->hide();
        connect(hidden, &QPushButton::clicked, this, [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    }
}

void DisplayDialog::BitBtn1Click()
{
    // While a size of ours is in force the screen shows our size, not the
    // player's: the size to put back stays the one measured before our
    // change, however often the dialog is passed.
    if (!settings_.displayChanged) {
        const ScreenSize now = ports_.display.currentSize();
        settings_.savedScreenWidth = now.width;
        settings_.savedScreenHeight = now.height;
    }
    if (radio1_->isChecked()) {
        Button1Click();
        settings_.displayMode = DisplayMode::Size1024x768;
    }
    if (radio2_->isChecked()) {
        settings_.displayMode = DisplayMode::Size800x600;
        Button2Click();
    }
    close();
    ports_.modal.showModal(ScreenId::TForm2);
}

void DisplayDialog::Button1Click() { change(1024, 768, DisplayRequest::To1024x768); }

void DisplayDialog::Button2Click() { change(800, 600, DisplayRequest::To800x600); }

void DisplayDialog::change(int width, int height, DisplayRequest request)
{
    const int code = ports_.display.change(width, height);
    // A refused change leaves the screen as it was.
    if (code == DISP_CHANGE_SUCCESSFUL)
        settings_.displayChanged = true;
    const std::string text = displayMessage(request, code);
    if (!text.empty())
        ports_.messages.message(text);
}

} // namespace kordevan
