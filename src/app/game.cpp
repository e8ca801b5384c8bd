#include "app/game.h"

#include "screens/title_screen.h"
#include "screens/battle_screen.h"
#include "screens/turn_banner.h"
#include "screens/about_screen.h"
#include "screens/display_dialog.h"
#include "screens/exit_screen.h"
#include "screens/loading_screen.h"
#include "screens/options_dialog.h"
#include "screens/victory_screen.h"
#include "toolkit/screen_scale.h"

namespace kordevan {

// The battle screen is created before the turn banner whose picture it fills:
// this stands in for the banner until it exists.
class Game::BannerSlot : public PictureSlot {
public:
    TurnBanner* banner = nullptr;
    void load(const std::string& path) override { banner->load(path); }
};

Game::Game(GamePorts ports) : ports_(std::move(ports)), bannerSlot_(std::make_unique<BannerSlot>())
{
    // On a screen larger than the layout, every screen is drawn larger.
    followScreenSize();
    // The title screen comes first: it sets appDir, which the battle screen uses.
    screens_[0] = std::make_unique<TitleScreen>(settings_, ports_);
    screens_[1] = std::make_unique<BattleScreen>(settings_, ports_, *bannerSlot_);
    screens_[2] = std::make_unique<AboutScreen>(ports_);
    screens_[3] = std::make_unique<DisplayDialog>(settings_, ports_);
    screens_[4] = std::make_unique<OptionsDialog>(settings_, ports_);
    screens_[5] = std::make_unique<LoadingScreen>(settings_, ports_, battle());
    auto banner = std::make_unique<TurnBanner>(ports_.pictures, battle().battle().turnClockTimer());
    bannerSlot_->banner = banner.get();
    screens_[6] = std::move(banner);
    screens_[7] = std::make_unique<ExitScreen>(settings_, ports_);
    screens_[8] = std::make_unique<VictoryScreen>(battle().battle(), options(), ports_.battleMusic, settings_);
}

Game::~Game()
{
    // The loading and victory screens refer to earlier ones: end the later screens first.
    for (auto it = screens_.rbegin(); it != screens_.rend(); ++it)
        it->reset();
}

TitleScreen& Game::title() { return static_cast<TitleScreen&>(screen(ScreenId::Title)); }
BattleScreen& Game::battle() { return static_cast<BattleScreen&>(screen(ScreenId::Battle)); }
AboutScreen& Game::about() { return static_cast<AboutScreen&>(screen(ScreenId::About)); }
OptionsDialog& Game::options() { return static_cast<OptionsDialog&>(screen(ScreenId::Options)); }
VictoryScreen& Game::victory() { return static_cast<VictoryScreen&>(screen(ScreenId::Victory)); }
LoadingScreen& Game::loading() { return static_cast<LoadingScreen&>(screen(ScreenId::Loading)); }

} // namespace kordevan
