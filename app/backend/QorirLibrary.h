#pragma once

class QQmlEngine;

// The document library's registration, in its least form: it registers the
// helper library's and the style module's view types, and the library's
// root, document, file player and function models under the application's
// module, where the views name them. The document library brings its own,
// which also registers its types and image providers.
void initQorirLibrary(QQmlEngine* engine);
