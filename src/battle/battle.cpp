#include "battle/battle.h"

#include <string>

namespace kordevan {

Battle::Battle(Settings& settings, BattlePorts ports, Clock& clock)
    : settings_(settings), ports_(ports), timer1_(clock, "Timer1", 1000, false), timer2_(clock, "Timer2", 200, true)
{
    timer1_.setHandler([this] {
        Timer1Timer();
        if (afterTick_)
            afterTick_();
    });
    timer2_.setHandler([this] {
        Timer2Timer();
        if (afterTick_)
            afterTick_();
    });
    ports_.music.setFileName(kDesignMusicFile);
    ports_.music.open();
}

void Battle::FormCreate()
{
    ports_.music.setFileName(settings_.appDir + kDefaultMusicFile);
    state_.unionTurn = 0;
    state_.strength[unitByImage(20)->strengthSlot] = 10;
    state_.strength[unitByImage(14)->strengthSlot] = 10;
}

void Battle::Nowa1Click()
{
    state_.orderDefeated = 0;
    state_.unionDefeated = 0;
    // A tune that cannot be opened ends the new game here: the end-turn
    // button, the strengths and the units stay as they were.
    ports_.music.open();
    ports_.music.play();
    endTurnVisible_ = true;
    state_.strength.fill(10);
    uklad();
}

void Battle::uklad()
{
    for (const UnitRow& row : kRoster) {
        Sprite& unit = board_.sprite(row.image);
        unit.left = row.startLeft;
        unit.top = row.startTop;
        unit.visible = true;
    }
}

void Battle::Wyj1Click() { BitBtn1Click(); }

void Battle::Wyj2Click() { ports_.screens.showModal(ScreenId::TForm8); }

void Battle::Gra2Click() { ports_.screens.showModal(ScreenId::TForm5); }

void Battle::OAutorze1Click() { ports_.shell.execute("open", kInstructions); }

void Battle::OAutorze2Click() { ports_.screens.showModal(ScreenId::TForm3); }

void Battle::press(ElementRef element, MouseButton)
{
    // No handler looks at the button: a right press does what a left one does.
    // The strength labels and the board picture take presses and do nothing with them.
    if (element.kind != ElementKind::Picture || !familyOf(element.number))
        return;
    const int image = element.number;
    switch (*familyOf(image)) {
    case SpriteFamily::Unit:
        unitMouseDown(image);
        break;
    case SpriteFamily::Pit:
        pitMouseDown(image);
        break;
    case SpriteFamily::NearMoveMarker:
    case SpriteFamily::FarMoveMarker:
        moveMarkerMouseDown(image);
        break;
    case SpriteFamily::UnionAttackMarker:
    case SpriteFamily::OrderAttackMarker:
        attackMarkerMouseDown(image);
        break;
    case SpriteFamily::NearPitMarker:
    case SpriteFamily::FarPitMarker:
        pitMarkerMouseDown(image);
        break;
    }
}

void Battle::click(ElementRef element)
{
    if (element.kind != ElementKind::Picture || !familyOf(element.number))
        return;
    const int image = element.number;
    switch (*familyOf(image)) {
    case SpriteFamily::Unit:
        if (const UnitRow* row = unitByImage(image))
            row->side == Side::Union ? unionUnitClick(image) : orderUnitClick(image);
        break;
    case SpriteFamily::UnionAttackMarker:
        Image47Click();
        break;
    case SpriteFamily::OrderAttackMarker:
        Image52Click();
        break;
    case SpriteFamily::NearPitMarker:
    case SpriteFamily::FarPitMarker:
        pitMarkerClick(image);
        break;
    case SpriteFamily::Pit:
    case SpriteFamily::NearMoveMarker:
    case SpriteFamily::FarMoveMarker:
        break; // pits and move markers act on the press alone
    }
}

void Battle::Timer2Timer()
{
    for (int number : kLabelRefreshOrder) {
        const UnitRow& row = *unitByLabel(number);
        const Sprite& unit = board_.sprite(row.image);
        TextLabel& label = board_.label(number);
        label.left = unit.left + row.labelDx;
        label.top = unit.top + kLabelDy;
        label.caption = std::to_string(state_.strength[row.strengthSlot]);
    }
}

} // namespace kordevan
