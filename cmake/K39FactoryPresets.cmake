# The factory presets (resource/presets/*.k39, designed by resource/presets/design_presets.py) go
# into the bundle's Contents/Resources/presets, where the controller finds them to offer in the
# user's preset folder.
file(GLOB K39_FACTORY_PRESETS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resource/presets/*.k39)
set(_k39_preset_dir ${K39_BUNDLE_DIR}/Contents/Resources/presets)
set(_k39_copied_presets)
foreach(file ${K39_FACTORY_PRESETS})
  get_filename_component(name ${file} NAME)
  add_custom_command(OUTPUT ${_k39_preset_dir}/${name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_k39_preset_dir}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${_k39_preset_dir}/${name}
    DEPENDS ${file} VERBATIM)
  list(APPEND _k39_copied_presets ${_k39_preset_dir}/${name})
endforeach()
add_custom_target(k39_factory_presets ALL DEPENDS ${_k39_copied_presets})
# Everything that uses the bundle sees it with its presets.
add_dependencies(K39 k39_factory_presets)
