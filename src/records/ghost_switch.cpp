/*
 * Keeps one flag for the whole process behind a getter and setter, on at start.
 */
#include "records/ghost_switch.h"

namespace sky::ghosts {
namespace {

bool shown = true;

}  // namespace

bool Shown() { return shown; }
void SetShown(bool value) { shown = value; }

}  // namespace sky::ghosts
