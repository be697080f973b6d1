// The rating prompt's overlay, shown over the end-of-test screen now and then after a level-up.
#pragma once

namespace kv {
class Element;
}

// Adds "RatingPopup" to the root, hidden as the scene starts, with its three answers.
void BuildRatingPopup(kv::Element& root);
