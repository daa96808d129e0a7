/*
 * Keeps a single request for the whole program, holding what was last set.
 */
#include "ui/SaveFileRequest.h"

namespace tavrel {

TSaveFileRequest& SaveFileRequest() {
    static TSaveFileRequest request;
    return request;
}

} // namespace tavrel
