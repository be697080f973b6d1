// The player's answer to the rating prompt, as stored in the settings.
#pragma once

enum class RatingChoice { Later = 0, Now = 1, Never = 2 };
