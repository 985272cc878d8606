/*
 * Expands terminfo capability strings by running them as small stack programs: plain bytes are
 * copied to the result, while each % code pushes, combines, tests or prints integers. tparm()
 * builds a new machine for each call, so the stack, the parameters and the variables start afresh
 * and nothing carries over to the next string. padless() is a separate pass over the text that
 * cuts out $<...> padding marks; tparm() copies such marks through like other plain bytes.
 */
#include "platform/tparm.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace platform {

namespace {

// Good for one run() only: %i changes the parameters and values can be left on the stack, so a
// second run would start from what the first left behind.
class machine {
public:
    // Parameters not given stay 0, and those after the ninth are dropped, since %p can name only 1
    // to 9.
    explicit machine(std::initializer_list<int> given) {
        int i = 0;
        for (int v : given)
            if (i < 9) param[i++] = v;
    }

    std::string run(std::string_view cap) {
        std::string out;
        std::size_t at = 0;
        while (at < cap.size()) {
            char c = cap[at];
            if (c != '%') {
                out += c;
                ++at;
                continue;
            }
            ++at;
            std::string format = "%";
            at = parseformat(cap, at, format);
            // A string that ends inside a % code stops here; what was built so far is returned
            // without the unfinished code.
            if (at >= cap.size()) break;
            char op = cap[at];
            switch (op) {
            case '%': out += '%'; break;
            case 'd': case 'o': case 'x': case 'X': printed(out, format + op, pop()); break;
            case 'c': {
                // A NUL would end the string for a C caller, so terminfo sends 0200 instead.
                int v = pop() & 0xFF;
                out += static_cast<char>(v == 0 ? 0200 : v);
                break;
            }
            case 's': printed(out, format + 's', std::to_string(pop()).c_str()); break;
            case 'l': push(static_cast<int>(std::to_string(pop()).size())); break;
            // A character other than 1 to 9 pushes nothing but is still consumed, so it does not
            // leak into the output.
            case 'p':
                if (at + 1 < cap.size() && cap[at + 1] >= '1' && cap[at + 1] <= '9')
                    push(param[cap[at + 1] - '1']);
                if (at + 1 < cap.size()) ++at;
                break;
            case 'P':
                if (at + 1 < cap.size()) {
                    ++at;
                    if (int* v = variable(cap[at])) *v = pop();
                }
                break;
            case 'g':
                if (at + 1 < cap.size()) {
                    ++at;
                    if (int* v = variable(cap[at])) push(*v);
                }
                break;
            case '\'':
                if (at + 1 < cap.size()) push(static_cast<unsigned char>(cap[++at]));
                if (at + 1 < cap.size()) ++at;  // the closing quote
                break;
            case '{': {
                int n = 0;
                while (at + 1 < cap.size() && std::isdigit(static_cast<unsigned char>(cap[at + 1])))
                    n = n * 10 + (cap[++at] - '0');
                if (at + 1 < cap.size()) ++at;  // the closing brace
                push(n);
                break;
            }
            case '+': binary([](int x, int y) { return x + y; }); break;
            case '-': binary([](int x, int y) { return x - y; }); break;
            case '*': binary([](int x, int y) { return x * y; }); break;
            case '/': binary([](int x, int y) { return y ? x / y : 0; }); break;
            case 'm': binary([](int x, int y) { return y ? x % y : 0; }); break;
            case '&': binary([](int x, int y) { return x & y; }); break;
            case '|': binary([](int x, int y) { return x | y; }); break;
            case '^': binary([](int x, int y) { return x ^ y; }); break;
            case '=': binary([](int x, int y) { return x == y ? 1 : 0; }); break;
            case '<': binary([](int x, int y) { return x < y ? 1 : 0; }); break;
            case '>': binary([](int x, int y) { return x > y ? 1 : 0; }); break;
            case 'A': binary([](int x, int y) { return x && y ? 1 : 0; }); break;
            case 'O': binary([](int x, int y) { return x || y ? 1 : 0; }); break;
            case '!': push(pop() ? 0 : 1); break;
            case '~': push(~pop()); break;
            // Turns positions counted from 0 into positions counted from 1. It changes the
            // parameters themselves, so it must come before the %p that reads them:
            // "%i%p1%d;%p2%d" with 4 and 9 gives "5;10".
            case 'i':
                ++param[0];
                ++param[1];
                break;
            case 't':
                // A true condition just runs on until its %e, which then skips to the closing %;.
                // A false one resumes after %e, where another test may follow. In
                // "%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%;" a parameter of 9 fails 9<8,
                // passes 9<16 and prints "91".
                if (!pop()) at = skip(cap, at + 1, true);
                break;
            case 'e': at = skip(cap, at + 1, false); break;
            default: break;  // %? and %; mark places only; anything else means nothing
            }
            ++at;
        }
        return out;
    }

private:
    int param[9] = {};
    int stack[20] = {};
    int depth = 0;
    int dynamic[26] = {}, fixed[26] = {};

    // A push onto a full stack is dropped and a pop from an empty one gives 0, so a malformed
    // string yields odd output but stays within the array.
    void push(int v) {
        if (depth < 20) stack[depth++] = v;
    }
    int pop() { return depth > 0 ? stack[--depth] : 0; }
    template <class F>
    void binary(F f) {
        // The right operand was pushed last and so comes off first: "%p1%{8}%-" is the parameter
        // minus 8, not the reverse.
        int y = pop(), x = pop();
        push(f(x, y));
    }
    int* variable(char name) {
        if (name >= 'a' && name <= 'z') return &dynamic[name - 'a'];
        if (name >= 'A' && name <= 'Z') return &fixed[name - 'A'];
        return nullptr;
    }

    // The printf part of a conversion: flags (with ':' before a '-'), width, precision.
    // Returns where the conversion letter (or the operator) is.
    static std::size_t parseformat(std::string_view cap, std::size_t at, std::string& format) {
        bool minusok = false, dot = false, bad = false;
        int value = 0;
        for (; at < cap.size(); ++at) {
            char c = cap[at];
            if (c == 'c' || c == 'd' || c == 'o' || c == 'x' || c == 'X' || c == 's') break;
            if (c == '.') {
                if (dot) bad = true;
                dot = true;
                // Width and precision are measured separately: without this restart "100.100"
                // would count as 100100 and be refused.
                value = 0;
                format += c;
            } else if (c == '#' || c == ' ') {
                format += c;
            } else if (c == ':') {
                // Without the colon a '-' ends the format and is the subtraction operator; "%:-5d"
                // becomes the printf format "%-5d".
                minusok = true;
            } else if (c == '-' && minusok) {
                format += c;
            } else if (c >= '0' && c <= '9') {
                value = value * 10 + (c - '0');
                if (value > 10000) bad = true;
                format += c;
            } else {
                break;
            }
        }
        // Too large a number or a second dot lands here: "%20000d" prints 5 as plain "5".
        if (bad) format.resize(1);  // the flags are dropped, the % stays
        return at;
    }

    // One printf conversion of a number or a C string; widths are capped at 10000 above.
    template <typename T>
    static void printed(std::string& out, const std::string& format, T v) {
        char buf[10100];
        int n = std::snprintf(buf, sizeof buf, format.c_str(), v);
        // snprintf returns the length it wanted, which may exceed the buffer; then only what was
        // stored is copied, less the closing NUL.
        if (n > 0) out.append(buf, static_cast<std::size_t>(n) < sizeof buf ? n : sizeof buf - 1);
    }

    // From just after %t (to the matching %e or %;) or after %e (to the matching %;): the
    // place of that letter, so that the main loop steps past it.
    static std::size_t skip(std::string_view cap, std::size_t at, bool elsetoo) {
        // Counts the conditionals opened inside the skipped part, so that their own %e and %; are
        // passed over.
        int level = 0;
        while (at < cap.size()) {
            if (cap[at] == '%' && at + 1 < cap.size()) {
                // The character after % is consumed along with it, so in "%%e" the second % does
                // not begin an else.
                ++at;
                char c = cap[at];
                if (c == '?') {
                    ++level;
                } else if (c == ';') {
                    if (level == 0) return at;
                    --level;
                } else if (c == 'e' && elsetoo && level == 0) {
                    return at;
                }
            }
            ++at;
        }
        // With no matching mark this is the end of the string, and the main loop finishes.
        return at;
    }
};

}  // namespace

std::string tparm(std::string_view cap, std::initializer_list<int> params) {
    return machine(params).run(cap);
}

// "ab$<50>cd" becomes "abcd". A '$' without '<', or a "$<" that is never closed, is kept as
// ordinary text.
std::string padless(std::string_view s) {
    std::string r;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '$' && i + 1 < s.size() && s[i + 1] == '<') {
            std::size_t e = s.find('>', i);
            if (e != std::string_view::npos) {
                i = e;
                continue;
            }
        }
        r += s[i];
    }
    return r;
}

}  // namespace platform
