#pragma once
// Every test program runs headless and away from the user's home: HOME and the XDG
// folders point into the build tree (XDG_DATA_HOME, where the learner's record lives,
// into a temporary folder of the program's own), Qt uses the offscreen platform and
// SDL the dummy audio driver.
namespace zobu::test {

void IsolateEnvironment();

} // namespace zobu::test
