// One self-contained HTML page that plays the frames with their timing: the board drawn as the
// stills draw it, a frame slider, and each cell's colour in hex under the pointer.
//
// The page's address may choose what it shows first: "#frame=12" shows frame 12 and does not
// play, "#cell=keyboard,2,9" shows that cell's colour as if the pointer were on it.
#pragma once

#include <string>
#include <vector>

#include "board_frames.h"
#include "board_layout.h"

namespace preview {

std::string htmlPage(const std::string& title, const BoardLayout& layout, const std::vector<BoardFrame>& frames);

}  // namespace preview
