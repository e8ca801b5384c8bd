#include "battle/battle.h"

#include <string>

namespace kordevan {

Battle::Battle(Settings& settings, BattlePorts ports, Clock& clock)
    : settings_(settings),
      ports_(ports),
      turnClockTimer_(clock, "Timer1", 1000, false),
      labelTimer_(clock, "Timer2", 200, true)
{
    // Whoever shows the battle may hand the ticks on through its own path.
    turnClockTimer_.setHandler([this] { tickTurnClock(); });
    labelTimer_.setHandler([this] { followUnitsWithLabels(); });
    ports_.music.setFileName(kDesignMusicFile);
    ports_.music.open();
}

void Battle::setUp()
{
    ports_.music.setFileName(settings_.appDir + kDefaultMusicFile);
    state_.unionTurn = false;
    state_.strength[unitByImage(20)->strengthSlot] = kStartingMen;
    state_.strength[unitByImage(14)->strengthSlot] = kStartingMen;
}

void Battle::newGame()
{
    state_.side(Side::Order).defeated = false;
    state_.side(Side::Union).defeated = false;
    // A tune that cannot be opened ends the new game here: the end-turn
    // button, the strengths and the units stay as they were.
    ports_.music.open();
    ports_.music.play();
    endTurnVisible_ = true;
    state_.strength.fill(kStartingMen);
    placeUnitsAtStart();
}

void Battle::placeUnitsAtStart()
{
    for (const UnitRow& row : kRoster) {
        board_.place(row.image, row.startLeft, row.startTop);
        board_.setVisible(row.image, true);
    }
}

void Battle::openExitScreen() { ports_.screens.showModal(ScreenId::Exit); }

void Battle::openOptions() { ports_.screens.showModal(ScreenId::Options); }

void Battle::openManual() { ports_.shell.execute("open", kInstructions); }

void Battle::openAbout() { ports_.screens.showModal(ScreenId::About); }

void Battle::press(ElementRef element, MouseButton)
{
    // No handler looks at the button: a right press does what a left one does.
    // The strength labels and the board picture take presses and do nothing with them.
    if (element.kind != ElementKind::Picture || !familyOf(element.number))
        return;
    const int image = element.number;
    switch (*familyOf(image)) {
    case SpriteFamily::Unit: selectUnit(image); break;
    case SpriteFamily::Pit: describePit(); break;
    case SpriteFamily::NearMoveMarker:
    case SpriteFamily::FarMoveMarker: moveToMarker(image); break;
    case SpriteFamily::UnionAttackMarker:
    case SpriteFamily::OrderAttackMarker: aimAttack(image); break;
    case SpriteFamily::NearPitMarker:
    case SpriteFamily::FarPitMarker: enterPit(image); break;
    }
}

void Battle::click(ElementRef element)
{
    if (element.kind != ElementKind::Picture || !familyOf(element.number))
        return;
    const int image = element.number;
    switch (*familyOf(image)) {
    case SpriteFamily::Unit: layMoveMarkers(image); break;
    case SpriteFamily::UnionAttackMarker: resolveAttack(Side::Union); break;
    case SpriteFamily::OrderAttackMarker: resolveAttack(Side::Order); break;
    case SpriteFamily::NearPitMarker:
    case SpriteFamily::FarPitMarker: springPit(image); break;
    case SpriteFamily::Pit:
    case SpriteFamily::NearMoveMarker:
    case SpriteFamily::FarMoveMarker: break; // pits and move markers act on the press alone
    }
}

void Battle::followUnitsWithLabels()
{
    for (int number : kLabelRefreshOrder) {
        const UnitRow& row = *unitByLabel(number);
        const Sprite& unit = board_.sprite(row.image);
        board_.placeLabel(number, unit.left + rulesOf(row.side).labelDx, unit.top + kLabelDy);
        board_.setCaption(number, std::to_string(state_.strength[row.strengthSlot]));
    }
}

} // namespace kordevan
