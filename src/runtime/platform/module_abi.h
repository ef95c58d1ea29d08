/* The C interface that a loadable module (the analytics module) offers the
 * app. It is plain C so a module can be written in any language that makes a
 * shared library; the app looks the entry up by name after loading.
 *
 *   int shapewalk_log_event(const char* name, const char* params_json);
 *
 * name         the event's name: UTF-8, NUL-terminated, never NULL.
 * params_json  the event's parameters as one JSON object (UTF-8,
 *              NUL-terminated), or NULL when the event has none.
 * Both texts are valid only during the call; keep copies.
 * Returns 0 when the event was taken, any other value on failure; the app
 * reports a failure to its caller and goes on.
 *
 * It is called on the app's one thread, in the same turn as the game's call,
 * so it must return promptly (queue any network work). It must not let a C++
 * exception or a longjmp out. */
#ifndef SHAPEWALK_MODULE_ABI_H
#define SHAPEWALK_MODULE_ABI_H

#define SHAPEWALK_LOG_EVENT_ENTRY "shapewalk_log_event"

#ifdef __cplusplus
extern "C" {
#endif

int shapewalk_log_event(const char* name, const char* params_json);

#ifdef __cplusplus
}
#endif

#endif
