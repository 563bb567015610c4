#pragma once
// Every test program runs headless and away from the user's home: HOME and the XDG
// folders point into the build tree, Qt uses the offscreen platform and SDL the
// dummy audio driver.
namespace zobu::test {

void IsolateEnvironment();

} // namespace zobu::test
