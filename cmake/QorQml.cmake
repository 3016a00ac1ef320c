# Helpers of the view modules (qorui/, app/). The view files of every module
# live under qt/qml/com/zylo/<module>/; each module is made by
# qt_add_qml_module with RESOURCE_PREFIX /qt/qml, so a file is reached as
# qrc:/qt/qml/com/zylo/<module>/<path> (Qt 6.4 has no such default).

set(QOR_QML_ROOT ${PROJECT_SOURCE_DIR}/qt/qml/com/zylo)

# What every module passes to qt_add_qml_module besides its own arguments.
# The fuzz build shows no view: its view files are embedded as they are, not
# compiled ahead of time.
set(QOR_QML_MODULE_OPTIONS)
if(QOR_BUILD_FUZZERS)
  set(QOR_QML_MODULE_OPTIONS NO_CACHEGEN)
endif()

# qor_qml_files(<variable> <module folder> <paths...>) - the view files of a
# module, each named inside the module by its path below the module's folder.
function(qor_qml_files out folder)
  set(files)
  foreach(name IN LISTS ARGN)
    set(path ${QOR_QML_ROOT}/${folder}/${name})
    set_source_files_properties(${path} PROPERTIES QT_RESOURCE_ALIAS ${name})
    list(APPEND files ${path})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()
