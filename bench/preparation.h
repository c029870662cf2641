// What both measuring programs do before they measure anything.
#pragma once

namespace bench {

// Starts Kelvix on the SDK that returns at once, then plays the stretch of play through Kelvix and
// the ideal painter side by side and checks after every cycle that they left every device's frame
// the same, bit for bit. Any failure ends the program with a message: a yardstick that paints
// something else measures nothing.
void prepareMeasurement();

}  // namespace bench
