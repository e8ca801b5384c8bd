#pragma once

// The object names of the screens and of their elements: the names by which
// the driver, its scripts, its dumps and players' bug reports know them. The
// screens give their widgets these names and the driver looks elements up by
// them; the code itself names each element by what it is.

#include "base/ports.h"

#include <array>
#include <string>
#include <string_view>

namespace kordevan::object_names {

// The nine screens, by their ScreenId.
constexpr const char* screen(ScreenId id)
{
    constexpr std::array<const char*, 9> kScreens{"TForm1", "TForm2", "TForm3", "TForm4", "TForm5",
                                                  "TForm6", "TForm7", "TForm8", "TForm9"};
    return kScreens.at(static_cast<std::size_t>(id) - 1);
}

// Elements named by their number, the number the battle's tables use: the
// board's sprites and strength labels, and the battle screen's frame tiles.
inline constexpr std::string_view kImagePrefix = "Image";
inline constexpr std::string_view kLabelPrefix = "Label";
inline std::string image(int number) { return std::string(kImagePrefix) + std::to_string(number); }
inline std::string label(int number) { return std::string(kLabelPrefix) + std::to_string(number); }

namespace title {
inline constexpr const char* kPicture = "Image1";
inline constexpr const char* kStart = "Image4";
inline constexpr const char* kAddress = "Label1";
inline constexpr const char* kAddressLink = "Label2";
} // namespace title

namespace battle {
inline constexpr const char* kEndTurnButton = "BitBtn1";
inline constexpr const char* kBoardWindow = "ScrollBox1";
inline constexpr const char* kMusic = "MediaPlayer1";
// The information panel and the turn clock.
inline constexpr const char* kKindCaption = "Label1";
inline constexpr const char* kSecondLine = "Label9";
inline constexpr const char* kThirdLine = "Label10";
inline constexpr const char* kAttackTitle = "Label2";
inline constexpr const char* kAttackValue = "Label3";
inline constexpr const char* kDefenceTitle = "Label4";
inline constexpr const char* kDefenceValue = "Label5";
inline constexpr const char* kStrengthTitle = "Label6";
inline constexpr const char* kStrengthValue = "Label8";
inline constexpr const char* kClockMinutes = "Label11";
inline constexpr const char* kClockSeconds = "Label12";
} // namespace battle

namespace about {
inline constexpr const char* kPicture = "Image1";
inline constexpr const char* kAuthorTitle = "Label1";
inline constexpr const char* kAuthor = "Label4";
inline constexpr const char* kAuthorDot = "Label7";
inline constexpr const char* kAddress = "Label3";
inline constexpr const char* kVersionTitle = "Label2";
inline constexpr const char* kVersion = "Label5";
inline constexpr const char* kThanksFrame = "Bevel1";
inline constexpr const char* kThanksTitle = "Label14";
// The thanked, top to bottom.
inline constexpr std::array<const char*, 5> kThanks{"Label13", "Label8", "Label12", "Label11", "Label6"};
inline constexpr const char* kOk = "BitBtn1";
inline constexpr const char* kMusic = "MediaPlayer1";
} // namespace about

namespace display_mode {
inline constexpr const char* kTitle = "Label1";
inline constexpr const char* k1024x768 = "RadioButton1";
inline constexpr const char* k800x600 = "RadioButton2";
inline constexpr const char* kOk = "BitBtn1";
// Hidden buttons that make the change to each size.
inline constexpr const char* kChangeTo1024x768 = "Button1";
inline constexpr const char* kChangeTo800x600 = "Button2";
} // namespace display_mode

namespace options {
inline constexpr const char* kTurnLengthTitle = "Label6";
// Short, long, very long, unlimited.
inline constexpr std::array<const char*, 4> kTurnLengths{"RadioButton1", "RadioButton2", "RadioButton3",
                                                         "RadioButton4"};
inline constexpr const char* kUnionArmy = "Label8";
inline constexpr const char* kUnionCommanderTitle = "Label9";
inline constexpr const char* kOrderArmy = "Label10";
inline constexpr const char* kOrderCommanderTitle = "Label11";
inline constexpr const char* kUnionCommander = "Edit1";
inline constexpr const char* kOrderCommander = "Edit2";
inline constexpr const char* kTuneFrame = "GroupBox1";
// The four tunes of the game, top to bottom, then the slot for the player's own file.
inline constexpr std::array<const char*, 4> kTracks{"Label1", "Label2", "Label3", "Label4"};
inline constexpr const char* kOwnTune = "Label7";
inline constexpr const char* kBrowse = "BitBtn1";
inline constexpr const char* kOk = "BitBtn2";
} // namespace options

namespace loading {
inline constexpr const char* kTitle = "Label1";
inline constexpr const char* kGauge = "Gauge1";
inline constexpr const char* kCloseTimer = "Timer1";
} // namespace loading

namespace turn_banner {
inline constexpr const char* kPicture = "Image1";
} // namespace turn_banner

namespace exit {
inline constexpr const char* kQuestion = "Image1";
inline constexpr const char* kYes = "Image2";
inline constexpr const char* kNo = "Image3";
// A hidden button that puts the screen size back.
inline constexpr const char* kRestoreDisplay = "Button1";
} // namespace exit

namespace victory {
inline constexpr const char* kPicture = "Image1";
inline constexpr const char* kArmyTitle = "Label2";
inline constexpr const char* kArmy = "Label5";
inline constexpr const char* kCommanderTitle = "Label3";
inline constexpr const char* kCommander = "Label1";
inline constexpr const char* kVerdict = "Label4";
} // namespace victory

} // namespace kordevan::object_names
