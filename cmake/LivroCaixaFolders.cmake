# Every include is written from src/ ("platform/table/table.h"), yet no
# target sees the whole of src/: a library sees its own folder and, through
# target_link_libraries, the folders of the libraries it links, and nothing
# else. An include of a folder the target does not link is refused by the
# compiler ("No such file or directory"), so the layering that
# scripts/include_graph.sh checks among the folders is also the build's.
#
# Each folder gets a root of its own in the build tree that holds only that
# folder, as a symbolic link at its place below src/:
#   build/include/platform/table/platform/table -> src/platform/table
# and the libraries of the folder add that root to their public include
# folders.

set(LC_INCLUDE_ROOTS ${PROJECT_BINARY_DIR}/include)

# The include root that holds only src/FOLDER, made on first use.
function(lc_folder_root folder result)
  set(root ${LC_INCLUDE_ROOTS}/${folder})
  set(link ${root}/${folder})
  if(NOT IS_SYMLINK ${link})
    get_filename_component(parent ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${link} SYMBOLIC)
  endif()
  set(${result} ${root} PARENT_SCOPE)
endfunction()

# TARGET, a library of the folder being configured, offers that folder's
# headers to itself and to what links it.
function(lc_folder_includes target)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  lc_folder_root(${folder} root)
  target_include_directories(${target} PUBLIC ${root})
endfunction()
