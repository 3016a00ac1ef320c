#pragma once

class QQmlEngine;

// The document library's registration, in its least form: it registers the
// helper library's and the style module's view types. The document library
// brings its own, which also registers its types and image providers.
void initQorirLibrary(QQmlEngine* engine);
