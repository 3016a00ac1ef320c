#pragma once

// The process of an application test program, set up as the player sets up
// its own: before the application object, the platform (offscreen unless
// the caller chose one), Qt Quick's software renderer and the organisation
// and application names that place the settings; after it, the local data
// folder, the style and the prepared view engine.

class CorvixApplication;

void PrepareTestProcess();
void PrepareTestApplication(CorvixApplication& application);
