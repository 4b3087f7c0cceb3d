# Dialogs run through the Qt adapter on Qt's offscreen platform.
target_link_libraries(${module}_tests PRIVATE qmx4qttestsupport)
