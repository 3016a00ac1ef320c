import QtQml
import com.zylo.Corvix
import com.zylo.qorui

// The folder each record destination choice names: for videos the custom
// folder of the preferences, the quick collection's folder or the
// cloud-sync folder (empty while the client is not configured); for
// snapshots also the video folder. Any other choice is the first one. The
// image view applies these when it attaches to a camera and the record
// settings dialog when the user picks a destination. Folders are URL texts.
QtObject {
    required property Backend backend

    function videoFolderFor(index) {
        switch (index) {
        case RecordDestinationsModel.VDEST_QUICK_COLLECTION:
            return backend.corvixModel.quickCollection.userDefinedDirectory
        case RecordDestinationsModel.VDEST_LUMORA_DIR:
            return backend.appIntegrationModel.lumoraSyncModel.directoryUrl.toString()
        }
        return backend.appSettingsModel.videoRecordingDir
    }

    function snapshotFolderFor(index, videoFolder) {
        switch (index) {
        case RecordDestinationsModel.SDEST_CUSTOM_DIR:
            return backend.appSettingsModel.snapshotRecordingDir
        case RecordDestinationsModel.SDEST_QUICK_COLLECTION:
            return backend.corvixModel.quickCollection.userDefinedDirectory
        case RecordDestinationsModel.SDEST_LUMORA_DIR:
            return backend.appIntegrationModel.lumoraSyncModel.directoryUrl.toString()
        }
        return videoFolder
    }

    // A local file URL with a path: a folder files can be written to, or
    // chosen. An empty text would mean the working folder, a web address none.
    function isFileFolderUrl(url) {
        const text = url === undefined || url === null ? "" : url.toString()
        return PathUtil.localFileOfUrl(text) !== ""
    }
}
