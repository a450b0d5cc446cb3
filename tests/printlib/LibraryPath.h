#pragma once

// The library as the build made it. The path is compiled into one small generated object of its
// own, so that no other object changes with the folder the project is cloned into.
extern const char* const OrvexpdocLibrary;
