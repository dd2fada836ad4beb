int main(void)
{
    helper(1) /* ボ */
    luaL_newstate();
}
int helper(int n) // ソ
{
    g("表"); /* ポア */
}
lua_State *(luaL_newstate) (void) {
    return helper(2);
}
