#include <gtest/gtest.h>

#include "Managers/SoundClips.h"
#include "scenes/GameRuntime.h"

// Every clip the game plays is made by the sound folder: a misspelt or missing name fails here
// (and is named at the game's start), not silently in play.
TEST(SoundClips, EveryClipTheGamePlaysIsMade) {
  EXPECT_GE(SoundClip::AllNames().size(), 19u);
  EXPECT_EQ(scenes::UnknownClips(), std::vector<std::string>{});
}

TEST(SoundClips, AClipNameTheFolderDoesNotMakeIsNamed) {
  EXPECT_EQ(SoundClip::Unknown({"merge", "mrege", "Button_Press", "button_press"},
                               {"merge", "Button_Press"}),
            (std::vector<std::string>{"mrege", "button_press"}));
}
