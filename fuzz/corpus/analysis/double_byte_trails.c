char *s[] = {"ソ", "{"};
int f(void)
{
    LOG(x) // ボ
}
int g(void) {
    g(1) /* ボ */
    h("ボ")
}
int k(int n /* ボ */) {
}
int m(void) // 表
{
}
int p(void) /* ポ */
{
}
int qア(void) {
    g(1) // アボ
}
lua_State *(luaL_newstate) (void) {
    return f();
}
