/*
 * Builds the page by joining fixed text blocks with two JavaScript constants, layout and frames,
 * written here as JSON. The layout carries geometry, labels and colour rules once, while each
 * frame carries only the devices it changed. The script in the last block rebuilds full boards
 * from those changes and draws them on a canvas. The JSON arrays have no keys, so the order in
 * which the functions here write values and the order in which the script unpacks them must change
 * together.
 */
#include "html_page.h"

#include <cstdio>

#include "board_image.h"
#include "run_lengths.h"

namespace preview {
namespace {

// A JSON string that is also safe inside a <script> element: no "<", ">" or "&" as such.
std::string jsonString(const std::string& text) {
    std::string out = "\"";
    // Reading the text as unsigned char keeps bytes from 0x80 up out of the control-character
    // branch, so UTF-8 text passes through unchanged.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == '<' || c == '>' || c == '&') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// Escapes text placed directly in the markup, as the title is. Each input character is looked at
// once, so the "&" of an entity just written is not escaped again.
std::string htmlText(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '&') out += "&amp;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
    return out;
}

// Five numbers without brackets, so that callers can set them among other values of one array. The
// script unpacks them as x, y, w, h, r.
std::string rectJson(const Rect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.width) + "," +
           std::to_string(r.height) + "," + std::to_string(r.radius);
}

// The layout's label colours and the brightness above which a key takes the dark one.
std::string labelRuleJson() {
    const layout::LabelContrast& rule = layout::labelContrast;
    std::string json = "{\"weights\":[";
    // Red, green, blue is the order in which the script's channels() splits a colour, lowest byte
    // first, and the weights are matched to it by position.
    json += std::to_string(rule.red) + "," + std::to_string(rule.green) + "," + std::to_string(rule.blue);
    json += "],\"threshold\":" + std::to_string(rule.threshold);
    json += ",\"dark\":" + std::to_string(layout::darkLabelColour);
    json += ",\"light\":" + std::to_string(layout::lightLabelColour);
    return json + "}";
}

// How a keyless cell is dimmed.
std::string keylessJson() {
    std::string json = "{\"shift\":";
    // The script shifts the whole colour right and then applies the mask, which can clear bits
    // that slid from one channel into the next. With a shift of 1, for instance, 0x00FF00 becomes
    // 0x007F80, and a mask of 0x7F7F7F would leave 0x007F00.
    json += std::to_string(layout::keylessDimming.shift);
    json += ",\"mask\":" + std::to_string(layout::keylessDimming.mask);
    return json + "}";
}

// Writes everything about the board that stays the same from frame to frame. Bodies are [x, y, w,
// h, r, colour], and the script paints them in list order before the cells, so a later body covers
// an earlier one.
std::string layoutJson(const BoardLayout& layout) {
    std::string json = "{\"width\":" + std::to_string(layout.width) + ",\"height\":" + std::to_string(layout.height) +
                       ",\"background\":" + std::to_string(layout.background) + ",\"bodies\":[";
    for (std::size_t i = 0; i < layout.bodies.size(); ++i)
        json += std::string(i == 0 ? "" : ",") + "[" + rectJson(layout.bodies[i].rect) + "," +
                std::to_string(layout.bodies[i].colour) + "]";
    json += "],\"cells\":[";
    for (std::size_t i = 0; i < layout.cells.size(); ++i) {
        // Eleven values: device, row, column, the five of the rectangle, lit, label, name. The
        // script picks them by position; describe(), for example, skips seven to reach the name.
        // Lit is 1 or 0 so that it works as a condition there, and an empty label draws no text.
        const CellPlace& place = layout.cells[i];
        json += std::string(i == 0 ? "" : ",") + "[" + std::to_string(place.device->index) + "," +
                std::to_string(place.row()) + "," + std::to_string(place.column()) + "," + rectJson(place.rect) + "," +
                (place.cell->lit() ? "1" : "0") + "," + jsonString(place.cell->label) + "," +
                jsonString(place.cell->name) + "]";
    }
    json += "],\"labelInset\":" + std::to_string(labelInset) + ",\"labels\":" + labelRuleJson() +
            ",\"keyless\":" + keylessJson() + ",\"devices\":[";
    // The script finds a device by its position in this array, using the index written in cells
    // and frames. The devices must therefore be listed in index order from 0, which the comma test
    // also relies on.
    for (const standin::VirtualDevice& device : standin::virtualDevices)
        json += std::string(device.index == 0 ? "" : ",") + "{\"name\":" + jsonString(device.name) +
                ",\"rows\":" + std::to_string(device.rows) + ",\"columns\":" + std::to_string(device.columns) + "}";
    return json + "]}";
}

// Each frame as its time and the devices it changed, their cells written as in the frame log.
std::string framesJson(const std::vector<BoardFrame>& frames) {
    std::string json = "[";
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const BoardFrame& frame = frames[i];
        char time[32];
        // Three decimals of a millisecond are kept, so 16.66667 is written as 16.667. The script
        // schedules playback from these values.
        std::snprintf(time, sizeof time, "%.3f", frame.milliseconds);
        json += std::string(i == 0 ? "" : ",\n") + "{\"t\":" + time + ",\"u\":[";
        // Only changed devices are written, each with all its cells rather than a difference. The
        // script copies the previous frame's list of devices and replaces these entries, so a
        // device left out of "changed" keeps showing its old colours.
        for (std::size_t d = 0; d < frame.changed.size(); ++d) {
            const standin::VirtualDevice& device = *frame.changed[d];
            json += std::string(d == 0 ? "" : ",") + "[" + std::to_string(device.index) + "," +
                    jsonString(standin::runLengths(frame.board.cells[device.index])) + "]";
        }
        json += "]}";
    }
    return json + "]";
}

// Stops inside the open title element; the escaped title follows, and the next block closes it.
constexpr const char* pageStart = R"page(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>)page";

// Ends inside the open script element, after "use strict", which counts as a directive only while
// it comes before all other statements. The two data constants follow directly.
constexpr const char* pageStyle = R"page(</title>
<style>
  html, body { margin: 0; background: #141418; color: #d8d8de; font: 14px system-ui, sans-serif; }
  canvas { display: block; }
  #controls { display: flex; align-items: center; gap: 12px; padding: 8px 24px; }
  #slider { flex: 1; }
  #readout { padding: 0 24px 16px; font-family: ui-monospace, monospace; min-height: 1.4em; }
  button, select { font: inherit; }
</style>
</head>
<body>
<canvas id="board"></canvas>
<div id="controls">
  <button id="play" type="button">Play</button>
  <select id="speed" title="speed"><option value="0.25">0.25x</option><option value="0.5">0.5x</option>
    <option value="1" selected>1x</option><option value="2">2x</option><option value="4">4x</option></select>
  <input id="slider" type="range" min="1" value="1">
  <span id="position"></span>
</div>
<div id="readout">Point at a key or a light to see its name, its cell and its colour.</div>
<script>
"use strict";
)page";

// The "page" delimiter is needed because the script itself contains a parenthesis followed by a
// quote, which would end a plain raw string. The first show() comes at the bottom, since it reads
// "pointed", a let declared further down than show(). play() sets clockStart back so that the
// clock agrees with the frame on show: 300 ms into the log at 2x, it lies 150 ms in the past, and
// tick() gets 150 * 2 = 300 again. A speed change during playback calls play() for the same
// reason.
constexpr const char* pageScript = R"page(
const canvas = document.getElementById("board");
const context = canvas.getContext("2d");
const slider = document.getElementById("slider");
const playButton = document.getElementById("play");
const speedChoice = document.getElementById("speed");
const position = document.getElementById("position");
const readout = document.getElementById("readout");
canvas.width = layout.width;
canvas.height = layout.height;
slider.max = frames.length;

// Colours are 0x00BBGGRR, as the SDK takes them.
const channels = (c) => [c & 255, (c >> 8) & 255, (c >> 16) & 255];
const cssColour = (c) => "rgb(" + channels(c).join(",") + ")";
const webHex = (c) => "#" + channels(c).map((v) => v.toString(16).padStart(2, "0")).join("").toUpperCase();
const sdkHex = (c) => "0x" + c.toString(16).padStart(8, "0").toUpperCase();
// As the stills draw them, by the rules the layout gives: keyless cells dimmed, labels light on
// dark keys and dark on light ones.
const shownColour = (lit, c) => (lit ? c : (c >> layout.keyless.shift) & layout.keyless.mask);
const labelColour = (c) => {
  const rule = layout.labels;
  const brightness = channels(c).reduce((sum, v, i) => sum + rule.weights[i] * v, 0);
  return brightness > rule.threshold ? rule.dark : rule.light;
};
const arrows = { "^": "\u2191", "v": "\u2193", "<": "\u2190", ">": "\u2192" };

function readRuns(text) {
  const cells = [];
  for (const run of text.split(" ")) {
    const [colour, count] = run.split("*");
    const value = parseInt(colour, 16);
    for (let i = 0; i < (count === undefined ? 1 : Number(count)); ++i) cells.push(value);
  }
  return cells;
}

// The whole board after each frame: every device as its last frame left it, black at first.
const boards = [];
let board = layout.devices.map((d) => new Array(d.rows * d.columns).fill(0));
for (const frame of frames) {
  board = board.slice();
  for (const [device, runs] of frame.u) board[device] = readRuns(runs);
  boards.push(board);
}

function roundedRect(x, y, w, h, r) {
  r = Math.min(r, w / 2, h / 2);
  context.beginPath();
  context.moveTo(x + r, y);
  context.arcTo(x + w, y, x + w, y + h, r);
  context.arcTo(x + w, y + h, x, y + h, r);
  context.arcTo(x, y + h, x, y, r);
  context.arcTo(x, y, x + w, y, r);
  context.closePath();
  context.fill();
}

let shown = 0;
function show(index) {
  shown = Math.max(0, Math.min(frames.length - 1, index));
  context.fillStyle = cssColour(layout.background);
  context.fillRect(0, 0, layout.width, layout.height);
  for (const [x, y, w, h, r, colour] of layout.bodies) {
    context.fillStyle = cssColour(colour);
    roundedRect(x, y, w, h, r);
  }
  context.font = "bold 9px ui-monospace, monospace";
  context.textBaseline = "top";
  for (const [device, row, column, x, y, w, h, r, lit, label] of layout.cells) {
    const colour = shownColour(lit, boards[shown][device][row * layout.devices[device].columns + column]);
    context.fillStyle = cssColour(colour);
    roundedRect(x, y, w, h, r);
    if (label) {
      context.fillStyle = cssColour(labelColour(colour));
      context.fillText(arrows[label] || label, x + layout.labelInset, y + layout.labelInset);
    }
  }
  slider.value = shown + 1;
  const names = frames[shown].u.map(([device]) => layout.devices[device].name).join(", ");
  position.textContent = "frame " + (shown + 1) + " of " + frames.length + " at " +
    (frames[shown].t / 1000).toFixed(3) + " s (" + names + ")";
  if (pointed) describe(pointed);
}

let pointed = null;
function describe(cell) {
  pointed = cell;
  const [device, row, column, , , , , , , , name] = cell;
  const d = layout.devices[device];
  const colour = boards[shown][device][row * d.columns + column];
  readout.textContent = name + ", " + d.name + " cell (" + row + ", " + column + "): " + webHex(colour) +
    " (" + sdkHex(colour) + " as the SDK takes it)";
}

canvas.addEventListener("mousemove", (event) => {
  const bounds = canvas.getBoundingClientRect();
  const x = (event.clientX - bounds.left) * canvas.width / bounds.width;
  const y = (event.clientY - bounds.top) * canvas.height / bounds.height;
  const cell = layout.cells.find(([, , , cx, cy, w, h]) => x >= cx && x < cx + w && y >= cy && y < cy + h);
  canvas.style.cursor = cell ? "crosshair" : "default";
  if (cell) describe(cell);
});

// Playback keeps to the recorded times: the frame shown is the last one due on the clock, and
// the next look at the clock is when the frame after it is due.
let playing = false;
let clockStart = 0;
let timer = 0;
const speed = () => Number(speedChoice.value);
function tick() {
  if (!playing) return;
  const due = (performance.now() - clockStart) * speed() + frames[0].t;
  let next = shown;
  while (next + 1 < frames.length && frames[next + 1].t <= due) ++next;
  if (next !== shown) show(next);
  if (shown + 1 >= frames.length) return stop();
  timer = setTimeout(tick, Math.max(0, (frames[shown + 1].t - due) / speed()));
}
function play() {
  if (shown + 1 >= frames.length) show(0);
  clearTimeout(timer);
  playing = true;
  playButton.textContent = "Pause";
  clockStart = performance.now() - (frames[shown].t - frames[0].t) / speed();
  tick();
}
function stop() {
  playing = false;
  clearTimeout(timer);
  playButton.textContent = "Play";
}
playButton.addEventListener("click", () => (playing ? stop() : play()));
speedChoice.addEventListener("change", () => { if (playing) play(); });
slider.addEventListener("input", () => { stop(); show(Number(slider.value) - 1); });

const asked = new URLSearchParams(location.hash.slice(1));
show(asked.has("frame") ? Number(asked.get("frame")) - 1 : 0);
if (asked.has("cell")) {
  const [name, row, column] = asked.get("cell").split(",");
  const cell = layout.cells.find(([d, r, c]) =>
    layout.devices[d].name === name && r === Number(row) && c === Number(column));
  if (cell) describe(cell);
}
if (!asked.has("frame") && frames.length > 1) play();
</script>
</body>
</html>
)page";

}  // namespace

// FRAMES must hold at least one frame, because the script reads frames[0] as soon as it loads. The
// layout and frames constants have to stand before pageScript, whose top-level code uses both at
// once.
std::string htmlPage(const std::string& title, const BoardLayout& layout, const std::vector<BoardFrame>& frames) {
    return std::string(pageStart) + htmlText(title) + pageStyle + "const layout = " + layoutJson(layout) +
           ";\nconst frames = " + framesJson(frames) + ";\n" + pageScript;
}

}  // namespace preview
