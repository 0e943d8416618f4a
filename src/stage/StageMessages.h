#pragma once

#include "platform/reflect/Message.h"

// The messages the stage flow and the menus answer (mostly buttons named by scene data). How to add one: see
// Message.h.
namespace msgs {

// Handled by GameManager.
inline constexpr engine::Message<int> AddScore{"AddScore"};
inline constexpr engine::Message<int> AddCoin{"AddCoin"};
inline constexpr engine::Message<void> doubleCoins{"doubleCoins"};
inline constexpr engine::Message<void> GameOver{"GameOver"};

// Handled by GameUI.
inline constexpr engine::Message<void> PauseGame{"PauseGame"};
inline constexpr engine::Message<void> Resume{"Resume"};
inline constexpr engine::Message<void> MainMenu{"MainMenu"};
inline constexpr engine::Message<void> Restart{"Restart"};

// Handled by LevelProgress.
inline constexpr engine::Message<float> IncrementProgress{"IncrementProgress"};
inline constexpr engine::Message<void> SwitchBonusImg{"SwitchBonusImg"};

// Handled by Mainmeu.
inline constexpr engine::Message<void> loadScene{"loadScene"};

// Handled by RelicManager.
inline constexpr engine::Message<void> ShowText{"ShowText"};
inline constexpr engine::Message<void> HideText{"HideText"};

// Handled by SceneSelection.
inline constexpr engine::Message<void> SelectPractice{"SelectPractice"};
inline constexpr engine::Message<void> SelectScene1{"SelectScene1"};
inline constexpr engine::Message<void> SelectScene2{"SelectScene2"};
inline constexpr engine::Message<void> SelectScene3{"SelectScene3"};
inline constexpr engine::Message<void> SelectScene4{"SelectScene4"};
inline constexpr engine::Message<void> BackToMain{"BackToMain"};

// Handled by Settings.
inline constexpr engine::Message<float> Sensivity{"Sensivity"};
inline constexpr engine::Message<void> CamDistancee{"CamDistancee"};
inline constexpr engine::Message<void> InvertAxis{"InvertAxis"};
inline constexpr engine::Message<void> SoundOn{"SoundOn"};
inline constexpr engine::Message<void> closeSettings{"closeSettings"};
inline constexpr engine::Message<void> closeUpgrades{"closeUpgrades"};
inline constexpr engine::Message<void> closeColors{"closeColors"};
inline constexpr engine::Message<void> closeWheel{"closeWheel"};
inline constexpr engine::Message<void> closeSkills{"closeSkills"};
inline constexpr engine::Message<void> OpenTalents{"OpenTalents"};

// Handled by SliderMenu.
inline constexpr engine::Message<void> NextButton{"NextButton"};
inline constexpr engine::Message<void> PreviousButton{"PreviousButton"};
inline constexpr engine::Message<void> StoryMode{"StoryMode"};
inline constexpr engine::Message<void> DeathMatch{"DeathMatch"};

// Handled by StageDone.
inline constexpr engine::Message<void> ReturToMain{"ReturToMain"};

// Handled by Tutorial.
inline constexpr engine::Message<void> TutEnded{"TutEnded"};

// Handled by Tutorial2.
inline constexpr engine::Message<void> Tut2Ended{"Tut2Ended"};

} // namespace msgs
