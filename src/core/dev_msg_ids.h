#pragma once
// Developer notes kept with the game's texts. Nothing displays them.

namespace gyre {

struct DEV_MSG_IDS {
  static constexpr const char* DEV_MSG_1 =
      "Hi! Thank you so much for downloading the game. It is still in development: new levels "
      "and new mechanics arrive about every week. Have fun!";
};

}  // namespace gyre
