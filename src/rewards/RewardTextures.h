#pragma once

// Registers the pictures of the reward panels (wheel, pointer, currency icons, chest, gift, tick, buttons)
// with the texture library; each is drawn the first time it is asked for.
void registerRewardTextures();
