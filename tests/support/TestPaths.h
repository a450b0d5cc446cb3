#pragma once

// Where the tests find the files of the source tree. The paths are compiled into one small object
// of their own (TestPaths.cpp.in): any object that spelt them out would change with the folder the
// project is cloned into, and another clone's build could not take it from the compiler cache.
extern const char* const SourceTreeFolder;   // the top folder of the sources
extern const char* const ExchangeSchemaFile; // the exchange format's schema
