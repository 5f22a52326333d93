# Each library's headers are included by their layer's path
# ("records/dialect.h", "io/fd_sink.h"). A library offers one include folder
# of its own, build/layers/<library>, holding a link to each of its source
# folders and nothing else, so a file sees the headers of its own layers and
# of the libraries it links to, and an include that climbs to a layer above
# is not found: the build fails on it.
function(tabvane_layer_headers target scope)
  set(root ${PROJECT_BINARY_DIR}/layers/${target})
  file(MAKE_DIRECTORY ${root})
  foreach(folder IN LISTS ARGN)
    get_filename_component(name ${folder} NAME)
    file(CREATE_LINK ${folder} ${root}/${name} SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()
