// The in-play flow both play scenes share: the countdown and its label, the
// halves of pause and resume, the next level, the background music, the coin
// labels and the double-coins reward. Each controller keeps its own operations and calls these with
// its own fields, in its own order.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/graphic.h"

namespace playflow {

void play(const plat::Ref<plat::AudioSource>& sound);

// `stored` when a list of `count` covers it, else 0 with an error naming the
// owner and the key, as a corrupt save must not crash.
int storedIndex(int stored, std::size_t count, const char* owner, const char* key);

// Counts `currentTime` down by the scaled frame time while `istime`. True on
// the frame it runs out ("TIME IS ZERO" logged, `istime` cleared); a finish
// stops it too.
bool countDown(float& currentTime, bool& istime, bool isfinish);
// "0" + minutes + ":" + seconds padded to two digits: 125.3 s reads 02:05.
std::string timerLabel(float seconds);

// The vehicle's sounds off and scaled time stopped.
void freezePlay(const plat::Ref<plat::GameObject>& vehicleSounds);
// An interstitial, then the MREC, then the banner hidden.
void showPauseAds();
// Banner back, MREC hidden, the click, time running, panel closed, sounds on.
void resumePlay(const plat::Ref<plat::GameObject>& pausePanel,
                const plat::Ref<plat::GameObject>& vehicleSounds,
                const plat::Ref<plat::AudioSource>& click);

// The level after `current`; after `last`, a random one from 0 to last - 1.
int nextLevel(int current, int last);

void stopAll(const std::vector<plat::Ref<plat::AudioSource>>& tracks);
// Stops every track and plays the one after `index`, wrapping after the last.
void playNextTrack(const std::vector<plat::Ref<plat::AudioSource>>& tracks, int& index);

// Every label shows the stored coin balance.
void writeCoins(const std::vector<plat::Ref<plat::Text>>& labels);

// Adds `level`'s win reward to the stored coins; returns the balance before.
int addLevelReward(int level);
// The double-coins button, once paid: no longer pressable, its animation stopped.
void lockRewardButton(const plat::Ref<plat::GameObject>& button);
void stopTweens(const plat::Ref<plat::GameObject>& object);

// A passed gate becomes the respawn point. Gates stand on the ground, so the
// point is raised to a start point's height (a vehicle put lower falls through
// the ground) and keeps only the gate's heading.
void moveRespawnTo(plat::GameObject& point, const plat::GameObject& gate);

}  // namespace playflow
