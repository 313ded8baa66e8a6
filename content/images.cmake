# The eleven screen images: content/art/<name>.ans crunched at build time, each to its row of
# the catalogue, into one screen_data block in storage order. A bad image fails the build.
set(art_dir ${CMAKE_CURRENT_SOURCE_DIR}/art)
set(crunched_dir ${NOCTURNIA_GENERATED}/crunched)
file(MAKE_DIRECTORY ${crunched_dir})

# name | length | canvas rows | rows written | reserved areas (--reserve: not written,
# --blank: blank cells only; top,left,bottom,right) and --blink where blink is allowed |
# height: the rows the picture spans down to its status line; a tall one (menu 5's pictures
# 3, 4 and 7) scrolls until its last row is the screen's 25th
set(screen_catalogue
  "viewer_frame|846|25|1-25|--blank 6,16,7,57 --blank 6,68,6,70 --blank 9,4,23,74 --blank 9,78,23,78 --reserve 25,2,25,80|25"
  "main|1586|25|1-23|--reserve 11,1,14,80|25"
  "help|1502|25|1-23||25"
  "picture1|2205|50|4-47|--reserve 50,21,50,64|50"
  "picture5|1532|25|1-23|--blink --reserve 25,21,25,64|25"
  "picture4|5067|100|1-97|--reserve 99,21,99,64|99"
  "picture6|2324|100|1-23|--reserve 25,21,25,64|25"
  "picture7|4929|100|1-70|--reserve 71,21,71,64|71"
  "picture2|1219|25|3-20|--reserve 25,21,25,64|25"
  "picture3|5149|100|1-96|--blank 96,21,96,64|96"
  "credits|1072|25|1-23||25")

set(embed_arguments)
set(crunched_files)
foreach(entry ${screen_catalogue})
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 name)
  list(GET fields 1 length)
  list(GET fields 2 rows)
  list(GET fields 3 written)
  list(GET fields 4 option_text)
  list(GET fields 5 height)
  separate_arguments(options UNIX_COMMAND "${option_text}")
  set(crunched ${crunched_dir}/${name}.bin)
  add_custom_command(OUTPUT ${crunched}
    COMMAND ans_crunch --quiet --length ${length} --rows ${rows} --written ${written} ${options}
            ${art_dir}/${name}.ans ${crunched}
    DEPENDS ans_crunch ${art_dir}/${name}.ans
    COMMENT "Crunching content/art/${name}.ans"
    VERBATIM)
  list(APPEND crunched_files ${crunched})
  list(APPEND embed_arguments image_${name}=${crunched}@${height})
endforeach()

set(screen_data_source ${NOCTURNIA_GENERATED}/screen_data.cpp)
add_custom_command(OUTPUT ${screen_data_source}
  COMMAND crunch_embed ${screen_data_source} ${embed_arguments}
  DEPENDS crunch_embed ${crunched_files}
  COMMENT "Gathering the crunched images into screen_data"
  VERBATIM)
add_custom_target(nocturnia_screen_data DEPENDS ${screen_data_source})
set(NOCTURNIA_IMAGE_SOURCES ${screen_data_source})
