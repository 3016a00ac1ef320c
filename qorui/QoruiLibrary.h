#pragma once

class QQmlEngine;

// Registers the helper library's view types (module com.zylo.qorui) and the
// style module's (com.zylo.ZyloStyle). The modules are static, so nothing
// registers them unless this runs; it runs once, before any view of them is
// created, and later calls do nothing. The engine may be null.
void initQoruiLibrary(QQmlEngine* engine);
