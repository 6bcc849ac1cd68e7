<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
    <context>
        <name>zelvo</name>
        <message id="common.cancel">
            <source>common.cancel</source>
            <translation>Bekor qilish</translation>
        </message>
        <message id="common.close">
            <source>common.close</source>
            <translation>Yopish</translation>
        </message>
        <message id="common.error">
            <source>common.error</source>
            <translation>Xatolik yuz berdi</translation>
        </message>
        <message id="common.loading">
            <source>common.loading</source>
            <translation>Yuklanmoqda…</translation>
        </message>
        <message id="common.ok">
            <source>common.ok</source>
            <translation>OK</translation>
        </message>
        <message id="common.retry">
            <source>common.retry</source>
            <translation>Qayta urinish</translation>
        </message>
        <message id="incorrectPassword">
            <source>incorrectPassword</source>
            <translation>Parol noto'g'ri</translation>
        </message>
        <message id="player.loop_all">
            <source>player.loop_all</source>
            <translation>Hammasini takrorlash</translation>
        </message>
        <message id="player.loop_one">
            <source>player.loop_one</source>
            <translation>Bitta bobni takrorlash</translation>
        </message>
        <message id="player.minute15">
            <source>player.minute15</source>
            <translation>15 daqiqadan soʻng</translation>
        </message>
        <message id="player.minute30">
            <source>player.minute30</source>
            <translation>30 daqiqadan soʻng</translation>
        </message>
        <message id="player.minute45">
            <source>player.minute45</source>
            <translation>45 daqiqadan soʻng</translation>
        </message>
        <message id="player.minute60">
            <source>player.minute60</source>
            <translation>60 daqiqadan soʻng</translation>
        </message>
        <message id="player.one_item">
            <source>player.one_item</source>
            <translation>Bitta bob</translation>
        </message>
        <message id="player.sp_simple">
            <source>player.sp_simple</source>
            <translation>Oddiy</translation>
        </message>
        <message id="qavmirim.audiobooks">
            <source>qavmirim.audiobooks</source>
            <translation>Audiokitoblar</translation>
        </message>
        <message id="qavmirim.books">
            <source>qavmirim.books</source>
            <translation>Kitoblar</translation>
        </message>
        <message id="shop.audiobooks">
            <source>shop.audiobooks</source>
            <translation>Audiokitoblar</translation>
        </message>
        <message id="shop.books">
            <source>shop.books</source>
            <translation>Kitoblar</translation>
        </message>
        <message id="shop.qva_all">
            <source>shop.qva_all</source>
            <translation>«Qoravel» turkumi audiokitoblari</translation>
        </message>
        <message id="shop.qvb_all">
            <source>shop.qvb_all</source>
            <translation>«Qoravel» turkumi kitoblari</translation>
        </message>
        <message id="toast.badRequest">
            <source>toast.badRequest</source>
            <translation>So'rov noto'g'ri</translation>
        </message>
        <message id="toast.deviceNotFound">
            <source>toast.deviceNotFound</source>
            <translation>Qurilma topilmadi</translation>
        </message>
        <message id="toast.emptyField">
            <source>toast.emptyField</source>
            <translation>Barcha maydonlarni to'ldiring</translation>
        </message>
        <message id="toast.invalidUsername">
            <source>toast.invalidUsername</source>
            <translation>Login noto'g'ri kiritilgan</translation>
        </message>
        <message id="toast.mediaNotFound">
            <source>toast.mediaNotFound</source>
            <translation>Kitob topilmadi</translation>
        </message>
        <message id="toast.no_internet">
            <source>toast.no_internet</source>
            <translation>Internet aloqasi yo'q</translation>
        </message>
        <message id="toast.serverError">
            <source>toast.serverError</source>
            <translation>Serverda xatolik yuz berdi</translation>
        </message>
        <message id="toast.tempUserNotFound">
            <source>toast.tempUserNotFound</source>
            <translation>Tasdiqlash muddati o'tgan. Qaytadan ro'yxatdan o'ting</translation>
        </message>
        <message id="toast.tooManyRequest">
            <source>toast.tooManyRequest</source>
            <translation>Juda ko'p urinish. Birozdan so'ng qayta urinib ko'ring</translation>
        </message>
        <message id="toast.unauthorized">
            <source>toast.unauthorized</source>
            <translation>Login yoki parol noto'g'ri</translation>
        </message>
        <message id="toast.userMediaExists">
            <source>toast.userMediaExists</source>
            <translation>Bu kitob sizda allaqachon bor</translation>
        </message>
        <message id="toast.user_exists">
            <source>toast.user_exists</source>
            <translation>Bunday foydalanuvchi allaqachon mavjud</translation>
        </message>
        <message id="toast.wrong_confirmation_code">
            <source>toast.wrong_confirmation_code</source>
            <translation>Tasdiqlash kodi noto'g'ri</translation>
        </message>
        <message id="toast.wrong_user">
            <source>toast.wrong_user</source>
            <translation>Foydalanuvchi topilmadi</translation>
        </message>
    </context>
</TS>
