.pragma library
.import com.zylo.qorcamui 1.0 as Cam

// Whether the correction model's settings run any bad-pixel detection for
// its kind of process: the responsivity limits count only where a second
// source is acquired, and an offset update finds no bad pixels at all.
// False without a model. The window and its setup page share this rule.
function anyPerformed(corrModel) {
    if (!corrModel)
        return false
    const onePointSet = corrModel.useFactoryBadPixels || corrModel.detectADBadPixels
                        || corrModel.detectTwinklingPixels
    const type = corrModel.nucType
    if (type === Cam.UserCorrectionModel.ONE_POINT)
        return onePointSet
    if (type === Cam.UserCorrectionModel.UPDATE_OFFSET)
        return false
    return onePointSet || corrModel.detectGainBadPixels
}
