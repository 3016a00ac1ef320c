// The per-file workspace settings: saved with the recording, restored at open.
// Their caller-side work and event types are complete; the bodies that
// change settings or write files are not part of this worker yet: they
// change nothing, and those whose callers wait for an answer get the
// failure answer of their request.

#include "qorir/worker/DocumentModelWorker.h"

using namespace qor;

// ---- Workspace settings ----

void DocumentModelWorker::SaveWorkspace()
{
  m_saveWorkspaceRequested.exchange(true);
  Post(kTypeRequest, [this] {
    m_saveWorkspaceRequested.exchange(false);
    SaveWorkspaceSettings();
  });
}

void DocumentModelWorker::setAutoSaveWorkspace(bool autoSave)
{
  Post(kTypeRequest, [this, autoSave] { m_autoSaveWorkspace.store(autoSave); });
}

bool DocumentModelWorker::SaveWorkspaceSettings()
{
  // The per-file settings are not rebuilt by this worker yet: nothing to save.
  return false;
}

void DocumentModelWorker::ApplyWorkspaceSettings(const std::string& text)
{
  (void)text;
}
