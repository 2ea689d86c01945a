#pragma once

namespace orvik {

class TZeqLoginPrompt;

// Orvik's program block from the splash window to the end of the message
// loop; the application object exists already. No error leaves it: one that
// reaches it is shown by the application-wide handler.
class TOrvikProgram {
public:
    // `prompt`: the login (null: the login dialog). Returns the exit code.
    static int Run(TZeqLoginPrompt* prompt = nullptr);
};

} // namespace orvik
