# Removes what the last `cmake --install` of a build put down, as its
# install_manifest.txt lists it, and then each folder on the way up to the
# prefix that is left empty, except the shared ones (bin, share/applications,
# ...): those may have been there before, and other programs install there.
#   cmake -DMANIFEST=<build>/install_manifest.txt -DPREFIX=<prefix> -P uninstall.cmake
if(NOT EXISTS "${MANIFEST}")
  message(STATUS "Nothing to uninstall: ${MANIFEST} does not exist")
  return()
endif()
file(STRINGS "${MANIFEST}" files)
get_filename_component(prefix "${PREFIX}" ABSOLUTE)
set(folders "")
foreach(file IN LISTS files)
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    message(STATUS "Removing ${file}")
    file(REMOVE "${file}")
  endif()
  get_filename_component(folder "${file}" DIRECTORY)
  list(APPEND folders "${folder}")
endforeach()

set(shared_folders bin share share/applications share/metainfo share/man share/man/man1
                   share/doc share/icons share/icons/hicolor)

# A folder strictly inside the prefix and none of the shared ones.
function(removable folder out)
  string(LENGTH "${prefix}/" length)
  string(LENGTH "${folder}" folder_length)
  set(${out} FALSE PARENT_SCOPE)
  if(folder_length GREATER length)
    string(SUBSTRING "${folder}" 0 ${length} head)
    string(SUBSTRING "${folder}" ${length} -1 below)
    list(FIND shared_folders "${below}" shared)
    if(head STREQUAL "${prefix}/" AND shared EQUAL -1)
      set(${out} TRUE PARENT_SCOPE)
    endif()
  endif()
endfunction()

# Deepest first, so that a parent is looked at once its children are gone.
list(REMOVE_DUPLICATES folders)
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
  removable("${folder}" remove)
  while(remove AND IS_DIRECTORY "${folder}")
    file(GLOB left LIST_DIRECTORIES true "${folder}/*" "${folder}/.*")
    if(left)
      break()
    endif()
    file(REMOVE_RECURSE "${folder}")
    get_filename_component(folder "${folder}" DIRECTORY)
    removable("${folder}" remove)
  endwhile()
endforeach()
